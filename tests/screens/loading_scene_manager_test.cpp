#include "screens/loading_scene_manager.h"

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/ads/mobile_ads_manager.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

/// An ad manager whose app-open and native formats are available, as in a
/// build that carries the second network.
class AppOpenAdsManager : public MobileAdsManager {
 public:
  bool IsAppOpenAdReady() const override { return true; }
  void ShowAppOpenAd() override {
    ++appOpenShows;
    auto* loader = GameObject::findObjectOfType<LoadingSceneManager>();
    progressAtShow = loader != nullptr ? loader->displayedProgress() : -1.0f;
  }
  void RenderNativeAd(const Rect&, AdNetworkPosition position) override {
    ++nativeRenders;
    nativePosition = position;
  }
  void HideNativeAd() override { ++nativeHides; }

  int appOpenShows = 0;
  float progressAtShow = -1.0f;
  int nativeRenders = 0;
  AdNetworkPosition nativePosition = AdNetworkPosition::Center;
  int nativeHides = 0;
};

struct LoadScreenSetup {
  bool autoLoading = true;
  float speed = 2.0f;
};

class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager& sm = t.engine().scenes();
    sm.registerScene("LoadScreen", [this](Scene&) { buildLoadScreen(); });
    sm.registerScene("GameScene", [](Scene&) { GameObject::create("Home"); });
    sm.registerScene("Scene6", [](Scene&) { GameObject::create("Inside"); });
  }

  void buildLoadScreen() {
    GameObject* root = GameObject::create("Loader");
    auto* loader = root->addComponent<LoadingSceneManager>();
    loader->autoLoading = setup.autoLoading;
    loader->ProgressBarSpeed = setup.speed;
    GameObject* tips = GameObject::create("AdsTips", &root->transform());
    GameObject* loading = GameObject::create("LoadingObj", &root->transform());
    loading->setActive(false);
    GameObject* fader = GameObject::create("Fader", &root->transform());
    fader->setActive(false);
    GameObject* bar = GameObject::create("Bar", &root->transform());
    loader->LoadingProgressBar = bar->addComponent<CanvasGroup>();
    bar->addComponent<Image>();
    GameObject* nativeArea = GameObject::create("NativeArea", &root->transform());
    loader->NativeAdPlacementTarget = &RectTransform::of(*nativeArea);
    loader->AdsTipsPanel = tips;
    loader->LoadingObjPanel = loading;
    loader->Fader = fader->addComponent<Image>();
  }

  AppOpenAdsManager& installAds() {
    GameObject* object = GameObject::create("Ads");
    ads_ = object->addComponent<AppOpenAdsManager>();
    t.frames(1);
    return *ads_;
  }

  LoadingSceneManager* loader() { return GameObject::findObjectOfType<LoadingSceneManager>(); }

  void enterLoadScreen(const char* target) {
    PlayerPrefsKey::_sceneToLoad = target;
    SceneManager::LoadScene("LoadScreen");
    t.frames(2);
  }

  bool tipsShown() { return loader()->AdsTipsPanel->activeSelf(); }
  bool loadingPanelShown() { return loader()->LoadingObjPanel->activeSelf(); }

  test::TestEngine t;
  LoadScreenSetup setup;
  Ref<AppOpenAdsManager> ads_;
};

TEST_F(LoadingSceneTest, LoadsTheTargetOnceTheDisplayIsFull) {
  PlayerPrefsKey::_sceneToLoad = "Scene6";
  SceneManager::LoadScene("LoadScreen");
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  t.seconds(0.4f);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen") << "a full display takes at least half a second";
  t.seconds(0.5f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Scene6");
  EXPECT_FALSE(PlayerPrefsKey::IsFirstLoad);
}

TEST_F(LoadingSceneTest, AnUnknownTargetGoesHomeInsteadOfHanging) {
  PlayerPrefsKey::_sceneToLoad = "NoSuchMap";
  SceneManager::LoadScene("LoadScreen");
  t.seconds(2.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
  EXPECT_TRUE(t.log().containsFragment("no scene named 'NoSuchMap'"));
}

TEST_F(LoadingSceneTest, FirstTripAsksForTheAppOpenAdOnceAtSixTenthsAndStillLoads) {
  AppOpenAdsManager& ads = installAds();
  enterLoadScreen("Scene6");
  EXPECT_TRUE(tipsShown()) << "the first trip keeps the scene's panels";
  EXPECT_FALSE(loadingPanelShown());
  while (ads.appOpenShows == 0 && SceneManager::activeSceneName() == "LoadScreen") t.frames(1);
  EXPECT_EQ(ads.appOpenShows, 1);
  EXPECT_GE(ads.progressAtShow, 0.6f);
  EXPECT_LT(ads.progressAtShow, 0.6f + 2.0f / 60.0f + 1e-4f)
      << "asked for when the display first reaches 0.6";
  EXPECT_FALSE(ads.AdmobOpenAdClosed.empty()) << "the screen listens for the ad's close while it is up";
  t.seconds(1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Scene6");
  EXPECT_EQ(ads.appOpenShows, 1);
  EXPECT_TRUE(ads.AdmobOpenAdClosed.empty()) << "a screen that is gone is never called back";
}

TEST_F(LoadingSceneTest, LaterTripsShowTheLoadingPanelAndNoAppOpenAd) {
  AppOpenAdsManager& ads = installAds();
  enterLoadScreen("Scene6");
  t.seconds(1.0f);
  ASSERT_EQ(SceneManager::activeSceneName(), "Scene6");
  enterLoadScreen("GameScene");
  EXPECT_FALSE(tipsShown());
  EXPECT_TRUE(loadingPanelShown());
  t.seconds(1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
  EXPECT_EQ(ads.appOpenShows, 1) << "one app-open request per launch";
}

TEST_F(LoadingSceneTest, TheNativeAdSitsOnItsRectangleUntilTheSwitch) {
  AppOpenAdsManager& ads = installAds();
  enterLoadScreen("Scene6");
  EXPECT_EQ(ads.nativeRenders, 1);
  EXPECT_EQ(ads.nativePosition, AdNetworkPosition::BottomLeft);
  EXPECT_EQ(ads.nativeHides, 0);
  t.seconds(1.0f);
  EXPECT_EQ(ads.nativeHides, 1);
}

TEST_F(LoadingSceneTest, AQuickLoadStillClimbsAtTheBarSpeedAndFadesToBlack) {
  struct Case {
    float speed;
    float slowestClimbSeconds;
  };
  for (Case c : {Case{2.0f, 0.5f}, Case{4.0f, 0.25f}}) {
    SCOPED_TRACE(c.speed);
    setup.speed = c.speed;
    enterLoadScreen("Scene6");
    const float start = loader()->displayedProgress();
    float previous = start;
    float climb = 0.0f;
    while (loader()->displayedProgress() < 1.0f) {
      t.frames(1);
      float now = loader()->displayedProgress();
      EXPECT_LE(now - previous, c.speed / 60.0f + 1e-4f);
      previous = now;
      climb += 1.0f / 60.0f;
    }
    EXPECT_GE(climb + 1e-4f, (1.0f - start) * c.slowestClimbSeconds);
    EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen") << "the fade comes before the switch";
    t.seconds(0.18f);
    Image* fader = loader()->Fader.get();
    EXPECT_TRUE(fader->gameObject().activeSelf());
    EXPECT_GT(fader->color().a, 0.7f);
    t.seconds(0.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Scene6");
  }
}

TEST_F(LoadingSceneTest, WithoutAutoLoadingNothingLoadsAndTheDisplayStaysStill) {
  setup.autoLoading = false;
  enterLoadScreen("Scene6");
  float start = loader()->displayedProgress();
  t.seconds(2.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(loader()->displayedProgress(), start);
}

}  // namespace
}  // namespace dogsim
