#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/media/png_codec.h"
#include "platform/services/desktop_screen.h"
#include "platform/services/file_share_sheet.h"
#include "platform/services/house_ad_server_settings.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/store_page_review_service.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

TEST(FileShareSheetTest, ThePictureAndItsTextAreSavedInTheDataFolder) {
  TempDir folder;
  TestEngine t;
  FileShareSheet sheet(folder.path());
  auto picture = std::make_shared<Texture2D>();
  picture->width = 4;
  picture->height = 2;
  picture->rgba.assign(32, 90);
  sheet.share({"Subject", "Body market://details?id=com.dogsim.game", picture, true, "Share via..."});
  const std::optional<Texture2D> saved = PngCodec::readFile(folder.path() / FileShareSheet::kPictureName);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->rgba, picture->rgba);
  EXPECT_EQ(DataFolder(folder.path()).read(FileShareSheet::kTextName).text(),
            "Subject\nBody market://details?id=com.dogsim.game\n");
  EXPECT_TRUE(t.log().containsFragment("Share: the picture is saved as " +
                                       (folder.path() / FileShareSheet::kPictureName).string()));
  sheet.share({"Subject", "Body", nullptr, true, "Share via..."});
  EXPECT_TRUE(t.log().contains("Share: there is no picture to share"));
}

TEST(StorePageReviewServiceTest, TheFlowOpensTheStorePageAndAnswersInALaterFrame) {
  TestEngine t;
  auto& opener = static_cast<RecordingUrlOpener&>(
      t.engine().installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>()));
  auto& review =
      t.engine().installModule<ReviewService>(std::make_unique<StorePageReviewService>("com.dogsim.game"));
  PendingResult<ReviewFlowRequest> request = review.requestReviewFlow();
  EXPECT_FALSE(request.done());
  t.frames(1);
  ASSERT_TRUE(request.done());
  ASSERT_EQ(request.value().error, ReviewErrorCode::NoError);
  PendingResult<ReviewFlowLaunch> launch = review.launchReviewFlow(request.value().info);
  t.frames(1);
  ASSERT_TRUE(launch.done());
  EXPECT_EQ(launch.value().error, ReviewErrorCode::NoError);
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.dogsim.game"});
  PendingResult<ReviewFlowLaunch> withoutInfo = review.launchReviewFlow({});
  t.frames(1);
  EXPECT_EQ(withoutInfo.value().error, ReviewErrorCode::InvalidRequest);
}

TEST(StorePageReviewServiceTest, WithoutALinkOpenerTheLaunchFails) {
  TestEngine t;
  StorePageReviewService review("com.dogsim.game");
  PendingResult<ReviewFlowLaunch> launch = review.launchReviewFlow({"token"});
  review.frameBegin();
  EXPECT_EQ(launch.value().error, ReviewErrorCode::PlayStoreNotFound);
}

TEST(DesktopScreenTest, TheSafeAreaIsTheWindowLessTheSimulatedNotch) {
  EngineOptions options;
  options.screenSize = {1280.0f, 720.0f};
  TestEngine t(std::move(options));
  EXPECT_EQ(DesktopScreen(t.engine()).safeArea(), (Rect{0.0f, 0.0f, 1280.0f, 720.0f}));
  DesktopScreen notched(t.engine(), {80.0f, 10.0f, 20.0f, 30.0f});
  EXPECT_EQ(notched.safeArea(), (Rect{80.0f, 30.0f, 1180.0f, 680.0f}));
  EXPECT_EQ(notched.orientation(), ScreenOrientation::Landscape);
  t.engine().setScreenSize({720.0f, 720.0f});
  EXPECT_EQ(notched.orientation(), ScreenOrientation::Landscape) << "a square screen counts as landscape";
  t.engine().setScreenSize({720.0f, 1280.0f});
  EXPECT_EQ(notched.orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(DesktopScreen(t.engine(), {900.0f, 0.0f, 0.0f, 0.0f}).safeArea().width, 0.0f);
}

TEST(DesktopScreenTest, NotchSettingsAreFourPixelCounts) {
  TestEngine t;
  struct Case {
    const char* text;
    ScreenInsets expected;
  };
  const Case cases[] = {
      {"", {}},
      {"80,0,0,24", {80.0f, 0.0f, 0.0f, 24.0f}},
      {"1.5,2,3,4", {1.5f, 2.0f, 3.0f, 4.0f}},
      {"80,0,0", {}},
      {"80,0,0,24,5", {}},
      {"-1,0,0,0", {}},
      {"a,b,c,d", {}},
      {"80,,0,0", {}},
  };
  for (const Case& c : cases) {
    ScreenInsets got = DesktopScreen::parseInsets(c.text);
    EXPECT_EQ((std::array{got.left, got.top, got.right, got.bottom}),
              (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.text;
  }
  EXPECT_TRUE(t.log().containsFragment("Screen: simulated notch '80,0,0' is not four pixel counts"));
}

TEST(HouseAdServerSettingsTest, TheBaseAddressIsASchemeAHostAndAPortOnly) {
  struct Case {
    const char* text;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://ads.example.com/", "http://ads.example.com"},
      {"HTTPS://ads.example.com:443", "https://ads.example.com:443"},
      {"ftp://ads.example.com", std::nullopt},
      {"http://user@evil.example.com", std::nullopt},
      {"http://ads.example.com/api", std::nullopt},
      {"http://ads.example.com?x=1", std::nullopt},
      {"http://ads.example.com:0", std::nullopt},
      {"http://ads.example.com:99999", std::nullopt},
      {"http://:8080", std::nullopt},
      {"ads.example.com", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HouseAdServerSettings::validBaseUrl(c.text), c.base) << c.text;
}

TEST(HouseAdServerSettingsTest, TheEnvironmentSetsTheAddressAndABadOneKeepsHouseAdsOff) {
  TestEngine t;
  const char* before = std::getenv("DOGSIM_HOUSE_ADS_URL");
  const std::string saved = before != nullptr ? before : "";
  setenv("DOGSIM_HOUSE_ADS_URL", "http://127.0.0.1:9/", 1);
  std::unique_ptr<HouseAdServerSettings> set = HouseAdServerSettings::fromBuildAndEnvironment();
  setenv("DOGSIM_HOUSE_ADS_URL", "javascript:alert(1)", 1);
  std::unique_ptr<HouseAdServerSettings> bad = HouseAdServerSettings::fromBuildAndEnvironment();
  if (before != nullptr) {
    setenv("DOGSIM_HOUSE_ADS_URL", saved.c_str(), 1);
  } else {
    unsetenv("DOGSIM_HOUSE_ADS_URL");
  }
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->baseUrl(), "http://127.0.0.1:9");
  EXPECT_EQ(bad, nullptr);
  EXPECT_TRUE(t.log().contains(
      "House ads: 'javascript:alert(1)' is not an http address of a host and port; house ads stay off"));
}

}  // namespace
}  // namespace dogsim::test
