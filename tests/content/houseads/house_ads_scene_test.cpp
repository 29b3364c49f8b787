/*
 * Plays the house ads scene against a local HTTP server and checks the drawn pixels and the layout
 * of the views. serve() prepares the answers, and start() installs the network modules, registers
 * the content and loads the scene, in that order. The ads arrive over later frames, so the first
 * test waits in servedAdsShown() before it shows anything. The second test starts without server
 * settings and expects the built-in banner and the panel of more games.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine/game_object.h"
#include "platform/media/png_codec.h"
#include "platform/net/curl_http_client.h"
#include "platform/render/render_fixture.h"
#include "platform/services/house_ad_server_settings.h"
#include "platform/services/recording_url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/houseads/more_game.h"
#include "services/houseads/vask_ad_manager.h"
#include "services/houseads/vask_ad_ui_manager.h"
#include "services/houseads/vask_banner_ads_ui.h"
#include "services/houseads/vask_fullscreen_ads_ui.h"
#include "support/frames_until.h"
#include "support/house_ad_test_server.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

// The pictures sent by the server are painted in these colours and the screen is searched for the
// same ones, so a match shows that the served picture got through.
constexpr Color kSky = Color::hex(0x29B6F6);
constexpr Color kMeadow = Color::hex(0x9CCC65);
constexpr Color kIcon = Color::hex(0xEF5350);

/// A landscape picture: sky over a meadow.
LocalHttpAnswer landscapePicture() {
  Texture2D picture;
  picture.width = 640;
  picture.height = 360;
  for (int y = 0; y < picture.height; ++y) {
    // Row 0 is the top. With 360 rows the sky fills rows 0 to 215 and the meadow begins at row
    // 216.
    const Color c = y < picture.height * 3 / 5 ? kSky : kMeadow;
    for (int x = 0; x < picture.width; ++x) {
      picture.rgba.insert(picture.rgba.end(),
                          {static_cast<std::uint8_t>(c.r * 255.0f), static_cast<std::uint8_t>(c.g * 255.0f),
                           static_cast<std::uint8_t>(c.b * 255.0f), 255});
    }
  }
  const std::vector<std::uint8_t> bytes = PngCodec::encode(picture);
  // Built from a range of bytes because PNG data contains zero bytes, at which a C string would
  // end.
  return LocalHttpAnswer::of(200, std::string(bytes.begin(), bytes.end()), "image/png");
}

class HouseAdsSceneTest : public RenderFixture {
 protected:
  /// The share of a screen rectangle's pixels (origin bottom-left) near `colour`.
  static float shareNear(const Texture2D& frame, Rect rect, Color colour) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y) {
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) {
        // Flips the row, as the rectangle counts from the bottom and the picture from the top: y =
        // 0 reads row height - 1.
        near += colorDistance(pixel(frame, x, frame.height - 1 - y), colour) < 0.08f ? 1 : 0;
        ++all;
      }
    }
    // An empty rectangle gives 0 instead of a division by zero, so a check for a minimum share
    // fails on it.
    return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
  }
  // Called before start(), so the answers are in place when the scene sends its first requests.
  // Both records share the icon, and only the full-screen one names a large picture.
  void serve() {
    const std::string link = "market://details?id=com.dogsim.huskyheroes";
    server.answer("/api/ad/fullscreen", HouseAdTestServer::json(HouseAdTestServer::record(
                                            50, "Husky Heroes", "/img/icon.png", "/img/full.png", "", link)));
    server.answer("/api/ad/banner", HouseAdTestServer::json(HouseAdTestServer::record(
                                        51, "Husky Heroes", "/img/icon.png", "", "", link)));
    server.answer("/img/icon.png", HouseAdTestServer::png(64, 64, kIcon));
    server.answer("/img/full.png", landscapePicture());
  }
  // The modules go in before the scene loads, so that its scripts find them from the start.
  // Leaving out the server settings is what makes the scene fall back on its own ads.
  void start(bool withServer = true) {
    engine().installModule<HttpClient>(std::make_unique<CurlHttpClient>());
    if (withServer) {
      engine().installModule<HouseAdServerSettings>(
          std::make_unique<HouseAdServerSettings>(server.baseUrl()));
    }
    engine().installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>());
    registerContent(engine());
    engine().scenes().loadScene("HouseAds");
  }
  VaskAdUIManager* views() { return VaskAdUIManager::Instance.get(); }
  // Waits for the served name in both views, because a view that merely exists may still show
  // something else. The pointers are tested first, which keeps the later conditions from reading
  // through a null one.
  bool servedAdsShown() {
    return framesUntil(testEngine(), [this] {
      VaskAdUIManager* v = views();
      return v != nullptr && v->currentFullscreenAd && v->currentBannerView &&
             v->currentFullscreenAd->AppNameText->text() == "Husky Heroes" &&
             v->currentBannerView->AppNameText->text() == "Husky Heroes";
    });
  }

  HouseAdTestServer server;
};

TEST_F(HouseAdsSceneTest, AServedBannerAndFullScreenAdAreDrawnOverTheScene) {
  if (!available()) GTEST_SKIP() << "no display";
  serve();
  start();
  ASSERT_TRUE(servedAdsShown());

  views()->ShowLowerBanner();
  const Texture2D withBanner = drawFrame();
  keep(withBanner, "house_ad_banner");
  const Rect banner = RectTransform::of(views()->currentBannerView->gameObject()).screenRect();
  EXPECT_NEAR(banner.y, 0.0f, 1.0f) << "on the bottom edge";
  EXPECT_NEAR(banner.center().x, kWidth / 2.0f, 1.0f);
  // The share is well below 1 because the icon and the text cover part of the white face.
  EXPECT_GT(shareNear(withBanner, banner, Color::white()), 0.4f) << "the banner's face";
  const Rect icon = RectTransform::of(views()->currentBannerView->IconImage->gameObject()).screenRect();
  EXPECT_GT(shareNear(withBanner, icon, kIcon), 0.8f) << "the served icon";

  // The banner goes first, so it cannot cover any of the full-screen picture sampled next.
  views()->HideBannerAd();
  views()->ShowFullscreenAd();
  const Texture2D withFullscreen = drawFrame();
  keep(withFullscreen, "house_ad_fullscreen");
  // A strip across the full width from 75% to 85% of the height, well inside the sky, which takes
  // up the upper three fifths of the picture.
  EXPECT_GT(shareNear(withFullscreen, {0.0f, kHeight * 0.75f, kWidth * 1.0f, kHeight * 0.1f}, kSky), 0.9f);
  // Here the row counts from the top, so adding 60 goes below the middle, towards the meadow.
  EXPECT_LT(colorDistance(pixel(withFullscreen, 20, kHeight / 2 + 60), kMeadow), 0.08f);
  const Rect close = RectTransform::of(*UiDriver::findActive("CloseButton")).screenRect();
  EXPECT_GT(close.x, kWidth * 0.8f) << "top right";
}

TEST_F(HouseAdsSceneTest, WithoutAServerTheDefaultBannerAndTheMoreGamesPanelShow) {
  if (!available()) GTEST_SKIP() << "no display";
  start(false);
  testEngine().frames(2);
  ASSERT_NE(views(), nullptr);
  views()->ShowUpperBanner();
  UiDriver ui(engine());
  ASSERT_TRUE(ui.click("MoreGamesBtn"));
  testEngine().frames(1);
  const Texture2D frame = drawFrame();
  keep(frame, "more_games");
  const Rect banner = RectTransform::of(views()->currentBannerView->gameObject()).screenRect();
  EXPECT_NEAR(banner.yMax(), kHeight, 1.0f) << "on the top edge";
  auto* slots = GameObject::find("MoreGame")->getComponent<MoreGame>();
  // The loop below reads three slots, so any other count ends the test here.
  ASSERT_EQ(slots->currentApp.size(), 3u);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    Image* icon = slots->iconImage[slot].get();
    const Texture2D& painted = *icon->sprite()->texture;
    // The icon's own colour, left of the face in the middle of its height.
    const Color expected = pixel(painted, painted.width / 10, painted.height / 2);
    const Rect at = RectTransform::of(icon->gameObject()).screenRect();
    const Color drawn = pixel(frame, static_cast<int>(at.x + at.width * 0.1f),
                              frame.height - 1 - static_cast<int>(at.center().y));
    EXPECT_LT(colorDistance(drawn, expected), 0.1f) << "slot " << slot;
  }
}

}  // namespace
}  // namespace dogsim::test
