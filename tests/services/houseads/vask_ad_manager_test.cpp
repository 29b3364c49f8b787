#include "services/houseads/vask_ad_manager.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/storage/data_folder.h"
#include "support/house_ads_rig.h"

namespace dogsim::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFull = "/api/ad/fullscreen";
constexpr const char* kBanner = "/api/ad/banner";
constexpr const char* kOtherGame = "market://details?id=com.maker.othergame";
constexpr const char* kThisGame = "market://details?id=com.dogsim.game";

class VaskAdManagerTest : public ::testing::Test {
 protected:
  /// Subscribes counters to both notices, as the views do, then initialises.
  void initialize() {
    client.OnFullscreenAdInit.add([this] { ++fullscreenNotices; });
    client.OnBannerAdInit.add([this] { ++bannerNotices; });
    client.OnAdFailed.add([this](const std::string& message) { failures.push_back(message); });
    rig.run().frames(1);
    client.Initialize();
  }
  void serveGoodRecords() {
    server().answer(kFull, HouseAdTestServer::json(HouseAdTestServer::record(
                               11, "Full game", "/img/full_icon.png", "/img/full.png", "", kOtherGame)));
    server().answer(kBanner, HouseAdTestServer::json(HouseAdTestServer::record(
                                 12, "Banner game", "/img/banner_icon.png", "", "", kOtherGame)));
    server().answer("/img/full_icon.png", HouseAdTestServer::png(8, 8, Color::hex(0xFF0000)));
    server().answer("/img/full.png", HouseAdTestServer::png(32, 18, Color::hex(0x00FF00)));
    server().answer("/img/banner_icon.png", HouseAdTestServer::png(8, 8, Color::hex(0x0000FF)));
  }
  bool bothFetched() {
    return rig.until([this] { return fullscreenNotices >= 2 && bannerNotices >= 2; });
  }
  HouseAdTestServer& server() { return rig.server(); }
  LogBuffer& log() { return rig.run().log(); }

  HouseAdsRig rig;
  VaskAdManager& client = rig.makeClient();
  int fullscreenNotices = 0;
  int bannerNotices = 0;
  std::vector<std::string> failures;
};

TEST_F(VaskAdManagerTest, FirstRunWithoutCacheOrNetworkShowsTheDefaultsOnce) {
  server().answer(kFull, LocalHttpAnswer::of(503, ""));
  server().answer(kBanner, LocalHttpAnswer::of(503, ""));
  initialize();
  EXPECT_EQ(fullscreenNotices, 1);
  EXPECT_EQ(bannerNotices, 1);
  ASSERT_TRUE(client.fullscreenAd && client.bannerAd);
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
  EXPECT_EQ(client.bannerAd->app_name, "Default banner");
  ASSERT_TRUE(rig.until([&] { return failures.size() == 2; }));
  EXPECT_EQ(std::set<std::string>(failures.begin(), failures.end()),
            (std::set<std::string>{"Failed to load Fullscreen ad: HTTP 503",
                                   "Failed to load Banner ad: HTTP 503"}));
  rig.run().frames(10);
  EXPECT_EQ(fullscreenNotices, 1) << "no retry after a failure";
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
}

TEST(VaskAdManagerWithoutServerTest, ABuildWithoutAnAddressStaysOnTheDefaults) {
  HouseAdsRig rig(false);
  VaskAdManager& client = rig.makeClient();
  rig.run().frames(1);
  client.Initialize();
  rig.run().frames(5);
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
  EXPECT_TRUE(rig.server().received().empty());
  EXPECT_TRUE(rig.run().log().contains(
      "House ads: no house-ad server in this run; the cached or default records stay"));
  client.SendAdClick("5");
  EXPECT_TRUE(rig.run().log().contains("Failed to track ad click: no house-ad server in this run"));
}

TEST_F(VaskAdManagerTest, FreshRecordsBecomeCurrentWithTheirPicturesAndAreCached) {
  serveGoodRecords();
  initialize();
  ASSERT_TRUE(bothFetched());
  EXPECT_EQ(client.fullscreenAd->id, 11);
  EXPECT_EQ(client.fullscreenAd->app_name, "Full game");
  ASSERT_NE(client.fullscreenAd->iconTexture, nullptr);
  ASSERT_NE(client.fullscreenAd->imageTexture, nullptr);
  EXPECT_EQ(client.fullscreenAd->imageTexture->width, 32);
  EXPECT_EQ(client.bannerAd->imageTexture, nullptr);
  EXPECT_EQ(client.LoadFullscreenNum, 1);
  EXPECT_EQ(client.LoadBannerNum, 1);
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(rig.dataFolder())) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files, (std::set<std::string>{"ad_full.json", "ad_full_icon.png", "ad_full_image.png",
                                          "ad_banner.json", "ad_banner_icon.png"}));
  std::optional<AdData> cached =
      AdData::Parse(DataFolder(rig.dataFolder()).read("ad_full.json").text(), nullptr);
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->image_url, "/img/full.png");
}

TEST(VaskAdManagerCacheTest, TheNextRunStartsFromTheCacheAndADamagedCacheFallsBackToTheDefault) {
  TempDir folder;
  {
    HouseAdsRig first(true, folder.path());
    first.server().answer(kFull, HouseAdTestServer::json(HouseAdTestServer::record(
                                     21, "Cached game", "/i.png", "", "/half.png", kOtherGame)));
    first.server().answer("/i.png", HouseAdTestServer::png(4, 4, Color::hex(0x123456)));
    first.server().answer("/half.png", HouseAdTestServer::png(6, 3, Color::hex(0x654321)));
    VaskAdManager& client = first.makeClient();
    first.run().frames(1);
    client.Initialize();
    ASSERT_TRUE(first.until([&] { return client.LoadFullscreenNum == 1 && client.fullscreenAd->id == 21; }));
  }
  {
    HouseAdsRig second(false, folder.path());
    VaskAdManager& client = second.makeClient();
    second.run().frames(1);
    client.Initialize();
    ASSERT_TRUE(client.cachedFullscreenAd.has_value());
    EXPECT_EQ(client.fullscreenAd->app_name, "Cached game");
    ASSERT_NE(client.fullscreenAd->imageTexture, nullptr);
    EXPECT_EQ(client.fullscreenAd->imageTexture->width, 6);
    EXPECT_EQ(client.fullscreenAd->iconTexture->width, 4);
    EXPECT_FALSE(client.cachedBannerAd.has_value());
    EXPECT_EQ(client.bannerAd->app_name, "Default banner");
  }
  ASSERT_TRUE(DataFolder(folder.path()).writeText("ad_full.json", "{\"id\":").ok);
  HouseAdsRig third(false, folder.path());
  VaskAdManager& client = third.makeClient();
  third.run().frames(1);
  client.Initialize();
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
  EXPECT_TRUE(third.run().log().contains("LoadAdFromLocal Error: not valid JSON"));
}

TEST_F(VaskAdManagerTest, RecordsAdvertisingThisGameAreRefusedFourTimesAndTheFifthIsTaken) {
  server().answer(kFull,
                  HouseAdTestServer::json(HouseAdTestServer::record(3, "This game", "", "", "", kThisGame)));
  server().answer(kBanner, LocalHttpAnswer::of(404, ""));
  initialize();
  ASSERT_TRUE(rig.until([&] { return fullscreenNotices == 2; }));
  EXPECT_EQ(server().receivedFor(kFull).size(), 5u);
  EXPECT_EQ(client.LoadFullscreenNum, 5);
  EXPECT_EQ(client.fullscreenAd->link_url, kThisGame);
  rig.run().frames(10);
  EXPECT_EQ(server().receivedFor(kFull).size(), 5u);
}

TEST_F(VaskAdManagerTest, AHalfPictureIsFetchedOnlyWithoutAFullOne) {
  server().answer(kFull, HouseAdTestServer::json(
                             HouseAdTestServer::record(4, "Half", "", "", "/img/half.png", kOtherGame)));
  server().answer(kBanner, HouseAdTestServer::json(HouseAdTestServer::record(
                               5, "Both", "", "/img/whole.png", "/img/unused_half.png", kOtherGame)));
  server().answer("/img/half.png", HouseAdTestServer::png(10, 5, Color::hex(0x336699)));
  server().answer("/img/whole.png", HouseAdTestServer::png(12, 6, Color::hex(0x996633)));
  initialize();
  ASSERT_TRUE(bothFetched());
  ASSERT_NE(client.fullscreenAd->imageTexture, nullptr);
  EXPECT_EQ(client.fullscreenAd->imageTexture->width, 10);
  EXPECT_EQ(client.bannerAd->imageTexture->width, 12);
  EXPECT_TRUE(server().receivedFor("/img/unused_half.png").empty());
}

TEST(VaskAdManagerChildTest, ChildrenAreAskedForWithTheKidsQueryOnRecordRequestsOnly) {
  HouseAdsRig rig;
  rig.server().answer(kFull, HouseAdTestServer::json(HouseAdTestServer::record(
                                 6, "Kids", "/img/k.png", "/img/kf.png", "", kOtherGame)));
  rig.server().answer(kBanner,
                      HouseAdTestServer::json(HouseAdTestServer::record(7, "Kids", "", "", "", kOtherGame)));
  rig.server().answer("/img/k.png", HouseAdTestServer::png(4, 4, Color::white()));
  rig.server().answer("/img/kf.png", HouseAdTestServer::png(4, 4, Color::white()));
  rig.server().answer("/api/ad/6/click", LocalHttpAnswer::of(200, "{}"));
  VaskAdManager& client = rig.makeClient(true);
  rig.run().frames(1);
  client.Initialize();
  ASSERT_TRUE(rig.until([&] { return client.LoadFullscreenNum == 1 && client.fullscreenAd->imageTexture; }));
  client.SendAdClick("6");
  ASSERT_TRUE(rig.until([&] { return rig.run().log().contains("Ad click tracked successfully."); }));
  std::map<std::string, std::string> targets;
  for (const LocalHttpRequest& r : rig.server().received()) targets[r.path] = r.target;
  EXPECT_EQ(targets[kFull], "/api/ad/fullscreen?for_kids=true");
  EXPECT_EQ(targets[kBanner], "/api/ad/banner?for_kids=true");
  EXPECT_EQ(targets["/img/k.png"], "/img/k.png");
  EXPECT_EQ(targets["/img/kf.png"], "/img/kf.png");
  EXPECT_EQ(targets["/api/ad/6/click"], "/api/ad/6/click");
}

TEST_F(VaskAdManagerTest, ClicksAreReportedOnlyForIdsAboveZero) {
  server().answer("/api/ad/7/click", LocalHttpAnswer::of(200, "{}"));
  server().answer("/api/ad/8/click", LocalHttpAnswer::of(500, ""));
  rig.run().frames(1);
  for (const char* id : {"0", "", "-3", "+7", "7x", "abc", " 7", "99999999999"}) client.SendAdClick(id);
  client.SendAdClick("7");
  ASSERT_TRUE(rig.until([&] { return log().contains("Ad click tracked successfully."); }));
  const std::vector<LocalHttpRequest> clicks = server().received();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].method, "POST");
  EXPECT_EQ(clicks[0].target, "/api/ad/7/click");
  EXPECT_EQ(clicks[0].header("accept"), "application/json");
  EXPECT_EQ(clicks[0].body, "");
  client.SendAdClick("8");
  EXPECT_TRUE(rig.until([&] { return log().contains("Failed to track ad click: HTTP 500"); }));
}

TEST_F(VaskAdManagerTest, AStalledServerTimesOutAndTheDefaultsStay) {
  server().answer(kFull, LocalHttpAnswer::stalled());
  server().answer(kBanner, LocalHttpAnswer::stalled());
  initialize();
  ASSERT_TRUE(rig.until([&] { return failures.size() == 2; }));
  EXPECT_NE(failures[0].find("timed out"), std::string::npos) << failures[0];
  EXPECT_EQ(client.fullscreenAd->app_name, "Default full");
}

TEST_F(VaskAdManagerTest, HostileAnswersLeaveTheEarlierRecordAndReachNoOtherHost) {
  HouseAdTestServer elsewhere;
  elsewhere.answer("/stolen", HouseAdTestServer::json("{}"));
  struct Case {
    const char* name;
    LocalHttpAnswer answer;
    const char* logged;
  };
  const Case cases[] = {
      {"malformed JSON", HouseAdTestServer::json("{\"id\": 5, \"app_name\": "),
       "Vask AdData Json Parse Error: not valid JSON"},
      {"not an object", HouseAdTestServer::json("[1,2,3]"),
       "Vask AdData Json Parse Error: not a JSON object"},
      {"50 MB body", LocalHttpAnswer::chunked(std::size_t{50} * 1024 * 1024),
       "Failed to load Fullscreen ad: the answer is larger than 65536 bytes"},
      {"redirect to another host", LocalHttpAnswer::redirect(elsewhere.baseUrl() + "/stolen"),
       "Failed to load Fullscreen ad: HTTP 302: redirects are not followed"},
  };
  server().answer(kBanner, LocalHttpAnswer::of(404, ""));
  initialize();
  for (const Case& c : cases) {
    server().answer(kFull, c.answer);
    log().clear();
    client.Initialize();
    EXPECT_TRUE(rig.until([&] { return log().contains(c.logged); })) << c.name;
    EXPECT_EQ(client.fullscreenAd->app_name, "Default full") << c.name;
  }
  EXPECT_TRUE(elsewhere.received().empty());
}

TEST_F(VaskAdManagerTest, FieldsOfTheWrongTypeReadAsEmpty) {
  server().answer(kFull, HouseAdTestServer::json(
                             R"({"id":"12","app_name":5,"link_url":["x"],"image_url":null,"title":"Kept"})"));
  server().answer(kBanner, LocalHttpAnswer::of(404, ""));
  initialize();
  ASSERT_TRUE(rig.until([&] { return fullscreenNotices == 2; }));
  EXPECT_EQ(client.fullscreenAd->id, 0);
  EXPECT_EQ(client.fullscreenAd->app_name, "");
  EXPECT_EQ(client.fullscreenAd->link_url, "");
  EXPECT_EQ(client.fullscreenAd->title, "Kept");
}

TEST_F(VaskAdManagerTest, PicturePathsThatLeaveTheServerAndOversizedPicturesAreRefused) {
  HouseAdTestServer elsewhere;
  const std::string other = elsewhere.baseUrl().substr(std::string("http:").size());
  server().answer(kFull, HouseAdTestServer::json(HouseAdTestServer::record(30, "Hostile", other + "/icon.png",
                                                                           "/img/huge.png", "", kOtherGame)));
  server().answer(kBanner, HouseAdTestServer::json(HouseAdTestServer::record(
                               31, "Sneaky", "/x@" + elsewhere.baseUrl().substr(7) + "/i.png",
                               "/go?to=http://127.0.0.1:1/evil.png", "", kOtherGame)));
  server().answer("/img/huge.png", HouseAdTestServer::png(2049, 4, Color::white()));
  initialize();
  ASSERT_TRUE(bothFetched());
  EXPECT_EQ(client.fullscreenAd->id, 30) << "the record is taken without the pictures";
  EXPECT_EQ(client.fullscreenAd->iconTexture, nullptr);
  EXPECT_EQ(client.fullscreenAd->imageTexture, nullptr);
  EXPECT_EQ(client.bannerAd->iconTexture, nullptr);
  EXPECT_TRUE(log().contains("Failed to download texture from: " + other +
                             "/icon.png error: a server path must start with one \"/\""));
  EXPECT_TRUE(log().contains("Failed to download texture from: " + server().baseUrl() +
                             "/img/huge.png error: not a PNG picture within 2048 x 2048 pixels"));
  EXPECT_TRUE(log().containsFragment("error: a server path must not carry a scheme"));
  EXPECT_TRUE(log().containsFragment("error: a server path must not carry \"@\""));
  EXPECT_TRUE(elsewhere.received().empty());
  EXPECT_FALSE(DataFolder(rig.dataFolder()).exists("ad_full_image.png"));
}

TEST_F(VaskAdManagerTest, EmptyAnswersAreAskedAgainAFewTimesWithAPause) {
  server().answer(kFull, HouseAdTestServer::json(""));
  server().answer(kBanner, LocalHttpAnswer::of(404, ""));
  initialize();
  ASSERT_TRUE(rig.until([&] {
    return log().containsFragment("House ads: the server keeps answering the Fullscreen request empty");
  }));
  const double stoppedAt = Time::realtimeSinceStartup();
  EXPECT_EQ(server().receivedFor(kFull).size(), 1u + VaskAdManager::EMPTY_ANSWER_MAX_REPEATS);
  EXPECT_GE(stoppedAt, VaskAdManager::EMPTY_ANSWER_MAX_REPEATS * VaskAdManager::EMPTY_ANSWER_REPEAT_DELAY);
  rig.run().frames(300);
  EXPECT_EQ(server().receivedFor(kFull).size(), 1u + VaskAdManager::EMPTY_ANSWER_MAX_REPEATS);
  EXPECT_EQ(fullscreenNotices, 1);
}

}  // namespace
}  // namespace dogsim::test
