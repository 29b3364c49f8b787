#include <cstdint>
#include <utility>

#include "pet_care_screen_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "world/map_list.h"

namespace dogsim::test {
namespace {

using PetCareScreens = PetCareScreenFixture;

TEST_F(PetCareScreens, HomeSceneMakesTheHudAndAHiddenPanelAndDialogUnderItsCanvas) {
  EnterHome();
  GameObject* hud = Find("PetCareHUD");
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_NE(hud->getComponentInParent<Canvas>(), nullptr);
  EXPECT_EQ(TextOf("HungerValue"), "80");
  ASSERT_NE(Find("PetCarePanel"), nullptr);
  EXPECT_FALSE(Shown("PetCarePanel"));
  ASSERT_NE(Find("PetCareWelcomeBack"), nullptr);
  EXPECT_FALSE(Shown("PetCareWelcomeBack"));
  EXPECT_EQ(Find("PetCareDrawer"), nullptr);
  EXPECT_EQ(Find("PetCareVignette"), nullptr);
  EXPECT_EQ(Find("PetCareFloatingBtn"), nullptr);
}

TEST_F(PetCareScreens, TappingTheHudOpensTheCarePanelAndCloseHidesIt) {
  PetCareManager& care = EnterHome();
  rig.manager().ShowBannerAds(TextAnchor::LowerCenter);
  ASSERT_TRUE(ui.click("PetCareHUD"));
  EXPECT_TRUE(Shown("PetCarePanel"));
  EXPECT_TRUE(care.carePanelOpen);
  EXPECT_EQ(rig.manager().currentBanner, 0) << "the banner hides while the panel is open";

  ASSERT_TRUE(ui.click("CloseBtn"));
  EXPECT_FALSE(Shown("PetCarePanel"));
  EXPECT_FALSE(care.carePanelOpen);
  EXPECT_EQ(rig.manager().currentBanner, 2) << "closing on the home screen brings the bottom banner back";

  care.ToggleCarePanel();
  EXPECT_TRUE(Shown("PetCarePanel"));
  care.ToggleCarePanel();
  EXPECT_FALSE(Shown("PetCarePanel"));
}

TEST_F(PetCareScreens, FreeFeedByNameFillsHungerAndShowsTheCooldown) {
  PetCareManager& care = EnterHome();
  care.hunger = 40.0f;
  ui.click("PetCareHUD");
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "Ready");
  ASSERT_TRUE(ui.click("FreeFeedBtn"));
  EXPECT_EQ(care.hunger, 75.0f);
  EXPECT_EQ(TextOf("CareHungerValue"), "75");
  EXPECT_EQ(TextOf("HungerValue"), "75");
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "5:00");
  EXPECT_TRUE(Pressable("FreeFeedBtn")) << "during the cooldown a press offers the video that skips it";

  ui.click("FreeFeedBtn");
  EXPECT_EQ(care.hunger, 75.0f) << "the press during the cooldown asks for a video and does not feed";

  t.clock().advanceSeconds(240.0);
  OneSecond();
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "1:00");
  t.clock().advanceSeconds(59.5);
  OneSecond();
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "0:00");
  t.clock().advanceSeconds(0.5);
  OneSecond();
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "Ready");
  EXPECT_TRUE(Pressable("FreeFeedBtn"));
}

TEST_F(PetCareScreens, CooldownTextsShowMinutesAndSeconds) {
  PetCareManager& care = EnterHome();
  care.sleep = 20.0f;
  ui.click("PetCareHUD");
  ui.click("FreeRestBtn");
  t.clock().advanceSeconds(480.0 - 61.5);
  OneSecond();
  EXPECT_EQ(TextOf("FreeRestCooldown"), "1:01");
}

TEST_F(PetCareScreens, AStatOfNinetyFiveOrMoreNeedsNoCare) {
  PetCareManager& care = EnterHome();
  care.hunger = 96.0f;
  ui.click("PetCareHUD");
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "Full");
  EXPECT_FALSE(Pressable("FreeFeedBtn"));
  EXPECT_FALSE(Pressable("PremiumFeedBtn"));
  EXPECT_TRUE(Pressable("FreeRestBtn"));
}

TEST(PetCareScreensTable, PremiumPlayByNameSpendsFortyCoins) {
  struct Case {
    int coins;
    bool pressable;
    int coinsAfter;
    float happinessAfter;
  };
  for (const Case& c : {Case{39, false, 39, 40}, Case{40, true, 0, 90}}) {
    TestEngine fresh;
    registerContent(fresh.engine());
    UiDriver driver(fresh.engine());
    PlayerPrefsKey::AddGameCoins(c.coins - PlayerPrefsKey::GetGameCoins(), "", "");
    fresh.engine().scenes().loadScene("GameScene");
    fresh.frames(2);
    PetCareManager& care = *PetCareManager::Instance.get();
    care.happiness = 40.0f;
    driver.click("PetCareHUD");
    EXPECT_EQ(PanelLookup::FindChild<Button>(PanelLookup::FindInScene("PremiumPlayBtn"), "PremiumPlayBtn")
                  ->isInteractable(),
              c.pressable)
        << c.coins;
    driver.click("PremiumPlayBtn");
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), c.coinsAfter) << c.coins;
    EXPECT_EQ(care.happiness, c.happinessAfter) << c.coins;
  }
}

TEST_F(PetCareScreens, PanelColoursAndPenaltyTexts) {
  PetCareManager& care = EnterHome();
  care.hunger = 9.0f;
  care.sleep = 25.0f;
  care.happiness = 45.0f;
  ui.click("PetCareHUD");
  EXPECT_EQ(TextOf("CareHungerDebuff"), "Losing HP!");
  EXPECT_EQ(FillColorOf("CareHungerSlider"), CareStyle::kBad);
  EXPECT_EQ(TextOf("CareSleepDebuff"), "Attack -30%");
  EXPECT_EQ(FillColorOf("CareSleepSlider"), CareStyle::kBad);
  EXPECT_FALSE(Shown("CareHappyDebuff"));
  EXPECT_EQ(FillColorOf("CareHappySlider"), CareStyle::kWarning);
  EXPECT_TRUE(Shown("CareHungerDebuff"));

  t.frames(1);
  EXPECT_TRUE(Shown("WarningIcon1"));
  EXPECT_EQ(Find("WarningIcon1")->getComponent<Image>()->color().g, 0.15f) << "red";
  EXPECT_TRUE(Shown("WarningIcon2"));
  EXPECT_EQ(Find("WarningIcon2")->getComponent<Image>()->color(), CareStyle::kWarningIconLow);
  EXPECT_FALSE(Shown("WarningIcon3"));

  care.hunger = 80.0f;
  t.frames(1);
  EXPECT_FALSE(Shown("WarningIcon1"));
}

TEST_F(PetCareScreens, LowStatIconsPulseOnTheHud) {
  PetCareManager& care = EnterHome();
  care.hunger = 9.0f;
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 4; ++i) {
    t.seconds(0.26f);
    OneSecond();
    const float alpha = Find("HungerIcon")->getComponent<Image>()->color().a;
    lowest = std::min(lowest, alpha);
    highest = std::max(highest, alpha);
  }
  EXPECT_LT(lowest, highest);
  EXPECT_GE(lowest, 0.3f);
  EXPECT_EQ(Find("SleepIcon")->getComponent<Image>()->color().a, 1.0f);
}

TEST_F(PetCareScreens, SupplyButtonCountsThePacksLeftToday) {
  PetCareManager& care = EnterHome();
  care.hunger = 30.0f;
  ui.click("PetCareHUD");
  EXPECT_EQ(TextOf("AdSupplyCount"), "3/3 left today");
  ASSERT_TRUE(ui.click("AdSupplyBtn"));
  WatchToTheEnd();
  EXPECT_EQ(care.hunger, 80.0f);
  EXPECT_EQ(TextOf("AdSupplyCount"), "2/3 left today");

  PlayerPrefsKey::PetCare_SupplyUsedToday(2);
  OneSecond();
  EXPECT_EQ(TextOf("AdSupplyCount"), "1/3 left today");
  PlayerPrefsKey::PetCare_SupplyUsedToday(3);
  OneSecond();
  EXPECT_EQ(TextOf("AdSupplyCount"), "0/3 left today");
  EXPECT_TRUE(Shown("AdSupplyBtn"));
  EXPECT_FALSE(Pressable("AdSupplyBtn"));
}

TEST_F(PetCareScreens, ACorruptSupplyCountOffersTheDaysThreePacks) {
  EnterHome();
  PlayerPrefsKey::PetCare_SupplyDate(Clock::localDate());
  PlayerPrefsKey::PetCare_SupplyUsedToday(INT32_MIN);
  ui.click("PetCareHUD");
  EXPECT_EQ(TextOf("AdSupplyCount"), "3/3 left today");
  EXPECT_TRUE(Pressable("AdSupplyBtn"));
}

TEST_F(PetCareScreens, NoVideoReadyHidesTheSupplyOffer) {
  EnterHome();
  rig.manager().ShowRewardedAd(nullptr, nullptr);
  Rewarded().close();
  t.frames(1);
  ui.click("PetCareHUD");
  EXPECT_FALSE(Shown("AdSupplyBtn"));
  EXPECT_FALSE(Shown("AdSupplyCount"));
}

TEST_F(PetCareScreens, TheGamesTemplatesCarryEveryNamedControl) {
  PetCareManager& home = EnterHome();
  const std::pair<const char*, bool> homeBound[] = {
      {"hudRoot", bool(home.hudRoot)},
      {"hudClickArea", bool(home.hudClickArea)},
      {"hudHungerSlider", bool(home.hudHungerSlider)},
      {"hudSleepSlider", bool(home.hudSleepSlider)},
      {"hudHappySlider", bool(home.hudHappySlider)},
      {"hudHungerIcon", bool(home.hudHungerIcon)},
      {"hudSleepIcon", bool(home.hudSleepIcon)},
      {"hudHappyIcon", bool(home.hudHappyIcon)},
      {"hudHungerText", bool(home.hudHungerText)},
      {"hudSleepText", bool(home.hudSleepText)},
      {"hudHappyText", bool(home.hudHappyText)},
      {"hudWarningIcon1", bool(home.hudWarningIcon1)},
      {"hudWarningIcon2", bool(home.hudWarningIcon2)},
      {"hudWarningIcon3", bool(home.hudWarningIcon3)},
      {"carePanelRoot", bool(home.carePanelRoot)},
      {"carePanelOverlay", bool(home.carePanelOverlay)},
      {"careHungerSlider", bool(home.careHungerSlider)},
      {"careSleepSlider", bool(home.careSleepSlider)},
      {"careHappySlider", bool(home.careHappySlider)},
      {"careHungerText", bool(home.careHungerText)},
      {"careSleepText", bool(home.careSleepText)},
      {"careHappyText", bool(home.careHappyText)},
      {"careHungerDebuff", bool(home.careHungerDebuff)},
      {"careSleepDebuff", bool(home.careSleepDebuff)},
      {"careHappyDebuff", bool(home.careHappyDebuff)},
      {"freeFeedBtn", bool(home.freeFeedBtn)},
      {"freeRestBtn", bool(home.freeRestBtn)},
      {"freePlayBtn", bool(home.freePlayBtn)},
      {"freeFeedCooldown", bool(home.freeFeedCooldown)},
      {"freeRestCooldown", bool(home.freeRestCooldown)},
      {"freePlayCooldown", bool(home.freePlayCooldown)},
      {"premiumFeedBtn", bool(home.premiumFeedBtn)},
      {"premiumRestBtn", bool(home.premiumRestBtn)},
      {"premiumPlayBtn", bool(home.premiumPlayBtn)},
      {"adSupplyBtn", bool(home.adSupplyBtn)},
      {"adSupplyCountText", bool(home.adSupplyCountText)},
      {"carePanelCloseBtn", bool(home.carePanelCloseBtn)},
      {"welcomeBackRoot", bool(home.welcomeBackRoot)},
      {"welcomeDogIcon", bool(home.welcomeDogIcon)},
      {"welcomeTitleText", bool(home.welcomeTitleText)},
      {"welcomeOfflineText", bool(home.welcomeOfflineText)},
      {"welcomeHungerSlider", bool(home.welcomeHungerSlider)},
      {"welcomeSleepSlider", bool(home.welcomeSleepSlider)},
      {"welcomeHappySlider", bool(home.welcomeHappySlider)},
      {"welcomeHungerText", bool(home.welcomeHungerText)},
      {"welcomeSleepText", bool(home.welcomeSleepText)},
      {"welcomeHappyText", bool(home.welcomeHappyText)},
      {"welcomeFreeBtn", bool(home.welcomeFreeBtn)},
      {"welcomeAdBtn", bool(home.welcomeAdBtn)},
      {"welcomeCloseBtn", bool(home.welcomeCloseBtn)},
  };
  for (const auto& [field, bound] : homeBound) EXPECT_TRUE(bound) << field;

  PetCareManager& map = Enter(MapList::first().sceneName);
  const std::pair<const char*, bool> mapBound[] = {
      {"drawerRect", bool(map.drawerRect)},
      {"drawerDimOverlay", bool(map.drawerDimOverlay)},
      {"drawerNativeAdsRawImage", bool(map.drawerNativeAdsRawImage)},
      {"careHappySlider", bool(map.careHappySlider)},
      {"premiumRestBtn", bool(map.premiumRestBtn)},
      {"adSupplyCountText", bool(map.adSupplyCountText)},
      {"carePanelCloseBtn", bool(map.carePanelCloseBtn)},
      {"vignetteGroup", bool(map.vignetteGroup)},
      {"floatingBtnRoot", bool(map.floatingBtnRoot)},
      {"welcomeAdBtn", bool(map.welcomeAdBtn)},
  };
  for (const auto& [field, bound] : mapBound) EXPECT_TRUE(bound) << field;
}

TEST_F(PetCareScreens, AScenePanelIsUsedInsteadOfACopy) {
  t.engine().scenes().registerScene("GameScene", [](Scene&) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    GameObject* panel = GameObject::create("PetCarePanel", &canvas->transform());
    GameObject::create("FreeFeedBtn", &panel->transform())->addComponent<Button>();
    panel->setActive(false);
    GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  });
  PetCareManager& care = EnterHome();
  EXPECT_EQ(care.carePanelRoot.get(), Find("PetCarePanel"));
  EXPECT_NE(care.freeFeedBtn.get(), nullptr);
  EXPECT_EQ(care.careHungerSlider.get(), nullptr) << "a missing child stays empty";
  Transform& canvas = GameObject::find("Canvas")->transform();
  int panels = 0;
  for (int i = 0; i < canvas.childCount(); ++i)
    panels += canvas.getChild(i)->gameObject().name() == "PetCarePanel";
  EXPECT_EQ(panels, 1);
  care.hunger = 20.0f;
  care.ShowCarePanel();
  care.freeFeedBtn->press();
  EXPECT_EQ(care.hunger, 55.0f);
}

TEST_F(PetCareScreens, WithoutACanvasTheCareLogicRunsWithoutScreens) {
  t.engine().scenes().registerScene(
      "Bare", [](Scene&) { GameObject::create("PetCareManager")->addComponent<PetCareManager>(); });
  PetCareManager& care = Enter("Bare");
  care.ShowCarePanel();
  EXPECT_FALSE(care.carePanelOpen);
  care.FreePlay();
  EXPECT_EQ(care.happiness, 100.0f);
  t.seconds(6.0f);
  EXPECT_EQ(PlayerPrefsKey::HappyValue(), 99);
}

TEST_F(PetCareScreens, InitializingAgainFindsThePiecesInsteadOfCopyingThem) {
  EnterHome();
  PetCareManager::Initialize();
  PetCareManager::Initialize();
  int huds = 0;
  int panels = 0;
  SceneManager::forEachLoadedRoot([&](GameObject& root) {
    for (int i = 0; i < root.transform().childCount(); ++i) {
      const std::string& name = root.transform().getChild(i)->gameObject().name();
      huds += name == "PetCareHUD" ? 1 : 0;
      panels += name == "PetCarePanel" ? 1 : 0;
    }
  });
  EXPECT_EQ(huds, 1);
  EXPECT_EQ(panels, 1);
  EXPECT_FALSE(Shown("PetCarePanel"));
}

TEST_F(PetCareScreens, AMapCarriesTheStatsOverWithoutTheirFractions) {
  PetCareManager& home = EnterHome();
  home.hunger = 55.7f;
  t.seconds(5.0f);
  PetCareManager& map = Enter(MapList::first().sceneName);
  EXPECT_EQ(map.hunger, 55.0f);
  EXPECT_TRUE(map.isDrawerMode);
  EXPECT_EQ(PetCareManager::cachedCarePanel.get(), Find("PetCareDrawer"));
}

}  // namespace
}  // namespace dogsim::test
