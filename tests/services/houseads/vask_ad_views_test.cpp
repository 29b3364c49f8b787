#include <gtest/gtest.h>

#include "content/houseads/house_ad_objects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/houseads/vask_ad_ui_manager.h"
#include "services/houseads/vask_banner_ads_ui.h"
#include "services/houseads/vask_fullscreen_ads_ui.h"
#include "support/ad_services_rig.h"
#include "support/house_ads_rig.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

TEST(HouseAdTemplatesTest, TheTemplateFollowsThePicturesAndTheOrientation) {
  struct Case {
    const char* imageUrl;
    const char* halfUrl;
    bool portrait;
    const char* expected;
  };
  const Case cases[] = {
      {"/full.png", "", true, "FullscreenAdPrefab-V"},
      {"/full.png", "/half.png", false, "FullscreenAdPrefab-H"},
      {"", "/half.png", true, "FullhalfscreenAdPrefab"},
      {"", "/half.png", false, "FullscreenAdPrefab-H"},
      {"", "", true, ""},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    AdData ad;
    ad.image_url = c.imageUrl;
    ad.image_half_url = c.halfUrl;
    EXPECT_EQ(VaskAdUIManager::FullscreenTemplatePath(ad, c.portrait), c.expected) << c.imageUrl << c.halfUrl;
  }
  EXPECT_EQ(VaskAdUIManager::BannerTemplatePath(true), "BannerAdPrefab-V");
  EXPECT_EQ(VaskAdUIManager::BannerTemplatePath(false), "BannerAdPrefab-H");
}

TEST(HouseAdLayoutTest, BannersAreSizedOnlyForCanvasesOfTheirShape) {
  struct Case {
    Vector2 canvas;
    bool portrait;
    std::optional<VaskBannerAdsUI::Sizing> expected;
  };
  const Case cases[] = {
      {{1080.0f, 1920.0f}, true, std::nullopt},
      {{1080.0f, 1900.0f}, true, VaskBannerAdsUI::Sizing{{1080.0f, 167.2f}, 0.836f}},
      {{1920.0f, 1080.0f}, false, std::nullopt},
      {{2400.0f, 1080.0f}, false, VaskBannerAdsUI::Sizing{{480.0f, 136.08f}, 1.512f}},
      {{1080.0f, 1080.0f}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<VaskBannerAdsUI::Sizing> got = VaskBannerAdsUI::SizingFor(c.canvas, c.portrait);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.canvas.x << "x" << c.canvas.y;
    if (!got) continue;
    EXPECT_NEAR(got->size.x, c.expected->size.x, 1e-3f);
    EXPECT_NEAR(got->size.y, c.expected->size.y, 1e-3f);
    EXPECT_NEAR(got->contentScale, c.expected->contentScale, 1e-4f);
  }
}

TEST(HouseAdLayoutTest, CoverFillsTheCanvasAndFitToHeightKeepsThePictureShape) {
  EXPECT_EQ(VaskFullscreenAdsUI::CoverSize({1080.0f, 1920.0f}, {1000.0f, 500.0f}),
            (Vector2{3840.0f, 1920.0f}));
  EXPECT_EQ(VaskFullscreenAdsUI::CoverSize({1920.0f, 1080.0f}, {500.0f, 1000.0f}),
            (Vector2{1920.0f, 3840.0f}));
  EXPECT_EQ(VaskFullscreenAdsUI::FitToHeightSize({1920.0f, 1080.0f}, {1000.0f, 500.0f}),
            (Vector2{2160.0f, 1080.0f}));
}

/// The scene's pieces as the HouseAds scene makes them: a canvas with the
/// hidden show buttons, the client with the default records and the view
/// manager, over the test server.
class HouseAdViewsTest : public ::testing::Test {
 protected:
  explicit HouseAdViewsTest(Vector2 screen = {1920.0f, 1080.0f}) {
    rig.run().engine().setScreenSize(screen);
    rig.server().answer("/api/ad/fullscreen", LocalHttpAnswer::of(404, ""));
    rig.server().answer("/api/ad/banner", LocalHttpAnswer::of(404, ""));
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    canvas->addComponent<CanvasScaler>();
    buildHouseAdManagers(buildHouseAdButtons(canvas->transform()));
  }
  VaskAdUIManager& manager() { return *VaskAdUIManager::Instance; }
  VaskFullscreenAdsUI& fullscreenView() { return *manager().currentFullscreenAd; }
  VaskBannerAdsUI& bannerView() { return *manager().currentBannerView; }
  LogBuffer& log() { return rig.run().log(); }

  HouseAdsRig rig;
  AdServicesRig ads{rig.run()};
  UiDriver ui{rig.run().engine()};
};

TEST_F(HouseAdViewsTest, TheDefaultsMakeHiddenViewsAndShowTheirButtons) {
  EXPECT_EQ(UiDriver::findActive("ShowFullAdsBtn"), nullptr);
  rig.run().frames(1);
  EXPECT_TRUE(log().contains("Fullscreen Ads Load Succcess"));
  EXPECT_TRUE(log().contains("Banner Ads Load Success"));
  ASSERT_TRUE(manager().IsFullscreenLoad());
  ASSERT_TRUE(manager().IsBannerLoad());
  EXPECT_FALSE(fullscreenView().gameObject().activeSelf());
  EXPECT_FALSE(bannerView().gameObject().activeSelf());
  for (const char* button : {"ShowFullAdsBtn", "ShowBannerUpperAdsBtn", "ShowBannerLowerAdsBtn"}) {
    EXPECT_NE(UiDriver::findActive(button), nullptr) << button;
  }
  EXPECT_EQ(fullscreenView().gameObject().name(), "FullscreenAdPrefab-H(Clone)");
  EXPECT_EQ(bannerView().gameObject().name(), "BannerAdPrefab-H(Clone)");
  EXPECT_EQ(fullscreenView().AppNameText->text(), "Pony Valley");
  EXPECT_EQ(fullscreenView().adId, "0");
  // A landscape screen fits the full picture to the canvas height.
  const Rect picture = RectTransform::of(fullscreenView().FullscreenAdImage->gameObject()).rect();
  EXPECT_EQ(picture.size(), (Vector2{1080.0f, 1080.0f}));
}

TEST_F(HouseAdViewsTest, TheFullScreenAdOpensItsLinkAndClosesFromItsButtons) {
  ads.initialize();
  ads.analytics().clear();
  int closed = 0;
  manager().FullscreenAdClosed.add([&] { ++closed; });
  ASSERT_TRUE(ui.click("ShowFullAdsBtn"));
  EXPECT_TRUE(fullscreenView().gameObject().activeSelf());
  ASSERT_TRUE(ui.click("OpenButton"));
  EXPECT_EQ(ads.analytics().lines(), Lines{"ad|Clicked|Interstitial|Vask|"});
  EXPECT_EQ(rig.opener().opened(), Lines{"market://details?id=com.dogsim.ponyvalley"});
  EXPECT_TRUE(fullscreenView().gameObject().activeSelf()) << "the ad stays up after a tap";
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(fullscreenView().gameObject().activeSelf());
  EXPECT_EQ(closed, 1);
  rig.run().frames(5);
  EXPECT_TRUE(rig.server().receivedFor("/api/ad/0/click").empty()) << "id 0 reports no click";
}

TEST_F(HouseAdViewsTest, BannersShowAtTheTopOrBottomAndOpenWithoutAnAnalyticsEvent) {
  ads.initialize();
  ads.analytics().clear();
  ASSERT_TRUE(ui.click("ShowBannerUpperAdsBtn"));
  RectTransform& rect = RectTransform::of(bannerView().gameObject());
  EXPECT_EQ(rect.anchorMin(), (Vector2{0.5f, 1.0f}));
  EXPECT_EQ(rect.anchorMax(), (Vector2{0.5f, 1.0f}));
  EXPECT_EQ(rect.pivot(), (Vector2{0.5f, 1.0f}));
  EXPECT_EQ(rect.anchoredPosition(), (Vector2{0.0f, 0.0f}));
  ASSERT_TRUE(ui.click("ShowBannerLowerAdsBtn"));
  EXPECT_EQ(rect.pivot(), (Vector2{0.5f, 0.0f}));
  EXPECT_NEAR(rect.screenRect().y, 0.0f, 0.5f) << "on the bottom edge";
  manager().ShowBannerAd(TextAnchor::MiddleLeft);
  EXPECT_EQ(rect.pivot(), (Vector2{0.5f, 0.0f})) << "other anchors leave it where it was";
  ASSERT_TRUE(ui.click("OpenButton"));
  EXPECT_EQ(rig.opener().opened(), Lines{"market://details?id=com.dogsim.ponyvalley"});
  EXPECT_TRUE(ads.analytics().lines().empty());
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(bannerView().gameObject().activeSelf());
}

TEST(HouseAdViewsAloneTest, ShowsWithoutViewsAndRecordsWithoutPicturesAreLogged) {
  HouseAdsRig rig(false);
  VaskAdManager& client = rig.makeClient();
  auto* manager = GameObject::create("VaskAdUIManager")->addComponent<VaskAdUIManager>();
  manager->ShowFullscreenAd();
  manager->ShowUpperBanner();
  EXPECT_TRUE(rig.run().log().contains("Fullscreen Ads No Load!"));
  EXPECT_TRUE(rig.run().log().contains("Banner Ads No Load!"));
  rig.run().frames(1);
  EXPECT_TRUE(rig.run().log().contains("No fullscreen ads prefab!"))
      << "a record with no picture has no template";
  EXPECT_FALSE(manager->IsFullscreenLoad());
  EXPECT_TRUE(manager->IsBannerLoad());
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
}

TEST_F(HouseAdViewsTest, AFreshRecordWhileTheAdIsUpReplacesItAtTheNextHide) {
  rig.server().answer("/api/ad/fullscreen",
                      HouseAdTestServer::json(HouseAdTestServer::record(
                          40, "Fresh game", "", "", "/img/half.png", "javascript:alert(1)")));
  rig.server().answer("/img/half.png", HouseAdTestServer::png(20, 10, Color::hex(0x7E57C2)));
  rig.server().answer("/api/ad/40/click", LocalHttpAnswer::of(200, "{}"));
  rig.run().frames(1);
  Ref<VaskFullscreenAdsUI> shown = manager().currentFullscreenAd;
  manager().ShowFullscreenAd();
  ASSERT_TRUE(rig.until([&] { return manager().currentFullscreenAd.get() != shown.get(); }));
  EXPECT_EQ(manager().PreviousFullscreenAd, shown);
  EXPECT_TRUE(shown->gameObject().activeSelf()) << "the ad on screen stays";
  EXPECT_FALSE(fullscreenView().gameObject().activeSelf());
  manager().HideFullscreenAd();
  rig.run().frames(1);
  EXPECT_EQ(shown.get(), nullptr) << "destroyed at the hide";
  manager().ShowFullscreenAd();
  EXPECT_TRUE(fullscreenView().gameObject().activeSelf());
  EXPECT_EQ(fullscreenView().AppNameText->text(), "Fresh game");
  ASSERT_TRUE(ui.click("OpenButton"));
  EXPECT_TRUE(rig.opener().opened().empty()) << "a link of another scheme is refused";
  EXPECT_TRUE(log().containsFragment("URL opener: refused 'javascript:alert(1)'"));
  EXPECT_TRUE(rig.until([&] { return log().contains("Ad click tracked successfully."); }));
}

class PortraitHouseAdViewsTest : public HouseAdViewsTest {
 protected:
  PortraitHouseAdViewsTest() : HouseAdViewsTest({1080.0f, 1900.0f}) {
    // A phone held upright, with the canvas laid out for its width.
    auto* scaler = manager().gameObject().getComponent<CanvasScaler>();
    scaler->setReferenceResolution({1080.0f, 1920.0f});
    scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->setMatchWidthOrHeight(0.0f);
  }
};

TEST_F(PortraitHouseAdViewsTest, AnUprightPhoneGetsTheUprightViewsSizedToItsCanvas) {
  rig.run().frames(1);
  EXPECT_EQ(fullscreenView().gameObject().name(), "FullscreenAdPrefab-V(Clone)");
  EXPECT_EQ(bannerView().gameObject().name(), "BannerAdPrefab-V(Clone)");
  const Rect banner = bannerView().bannerRect->rect();
  EXPECT_NEAR(banner.width, 1080.0f, 0.01f);
  EXPECT_NEAR(banner.height, 167.2f, 0.01f);
  EXPECT_NEAR(bannerView().bannerContent->localScale().x, 0.836f, 1e-4f);
  // Upright, the full picture covers the canvas.
  const Rect picture = RectTransform::of(fullscreenView().FullscreenAdImage->gameObject()).rect();
  EXPECT_NEAR(picture.height, 1900.0f, 0.01f);
  EXPECT_NEAR(picture.width, 1900.0f, 0.01f);
}

}  // namespace
}  // namespace dogsim::test
