#include <climits>

#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "services/ads/ad_settings.h"
#include "services/ads/mobile_ads_manager.h"
#include "support/ad_services_rig.h"

namespace dogsim {
namespace {

using Lines = std::vector<std::string>;

class AdLoadingTest : public ::testing::Test {
 protected:
  test::TestEngine t;
  test::AdServicesRig rig{t};

  ScriptedAdMediationService& ads() { return rig.ads(); }
  MobileAdsManager& manager() { return rig.manager(); }
  std::size_t countDesign(const std::string& id) {
    Lines ids = rig.analytics().designIds();
    return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
  }
};

TEST_F(AdLoadingTest, InitialisationUsesTheAppKeyAndDeviceIdThenLoadsBothFormats) {
  ASSERT_EQ(ads().initializeCalls().size(), 1u);
  EXPECT_EQ(ads().initializeCalls()[0].appKey, AdSettings::ofBuild().levelPlayAppKey);
  EXPECT_EQ(ads().initializeCalls()[0].userId, test::AdServicesRig::kDeviceId);
  rig.initialize();

  EXPECT_TRUE(manager().levelPlayInitDone());
  EXPECT_TRUE(t.log().contains("LevelPlay initialization complete."));
  EXPECT_TRUE(t.log().contains("LoadNextInterstitial: count=0, next=LevelPlay"));
  EXPECT_TRUE(t.log().contains("LoadNextRewarded: count=0, next=LevelPlay"));
  EXPECT_EQ(countDesign("InitAds:LevelPlay"), 1u);
  EXPECT_EQ(manager().nextInterstitialProvider, AdProvider::LevelPlay);
  ASSERT_NE(ads().lastInterstitial(), nullptr);
  ASSERT_NE(ads().lastRewarded(), nullptr);
  EXPECT_EQ(ads().lastInterstitial()->adUnitId(), AdSettings::ofBuild().levelPlayInterstitialAdUnitId);
  EXPECT_EQ(ads().lastRewarded()->adUnitId(), AdSettings::ofBuild().levelPlayRewardAdUnitId);
  EXPECT_EQ(ads().lastInterstitial()->loadCalls(), 1);
  EXPECT_TRUE(ads().banners().empty());

  rig.loadInterstitial();
  rig.loadRewarded();
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial loaded"));
  EXPECT_TRUE(t.log().contains("LevelPlay Rewarded loaded"));
  EXPECT_EQ(countDesign("LoadAds:LevelPlay:Success"), 2u);
  EXPECT_TRUE(manager().IsInterstitialReady());
  EXPECT_TRUE(manager().IsRewardAdReady());
}

TEST_F(AdLoadingTest, FailedInitialisationLeavesEveryAdOff) {
  t.frames(2);
  ads().failInit("network down");
  t.frames(1);
  EXPECT_TRUE(t.log().contains("LevelPlay Initialization Failed: network down"));
  EXPECT_FALSE(manager().levelPlayInitDone());
  EXPECT_TRUE(ads().interstitials().empty());
  EXPECT_TRUE(ads().rewardeds().empty());
  EXPECT_FALSE(manager().IsInterstitialReady());
  EXPECT_FALSE(manager().IsRewardAdReady());
  int calls = 0;
  manager().ShowRewardedAd([&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(AdDateGate, OpensAtLocalMidnightOfTheDelayedDay) {
  struct Case {
    int delayDays;
    DateTime localNow;
    bool open;
  };
  const Case cases[] = {
      {0, {2024, 12, 2, 23, 59, 59}, false},
      {0, {2024, 12, 3, 0, 0, 0}, true},
      {5, {2024, 12, 7, 23, 59, 59}, false},
      {5, {2024, 12, 8, 0, 0, 0}, true},
      {30, {2025, 1, 2, 0, 0, 0}, true},
      {30, {2025, 1, 1, 12, 0, 0}, false},
      // A delay beyond any calendar keeps the gate shut; one before the
      // first day opens it.
      {INT_MAX, {2999, 1, 1, 0, 0, 0}, false},
      {INT_MIN, {2024, 12, 2, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    // Local time two hours ahead of UTC: the gate follows the local date.
    t.clock().setLocalOffsetSeconds(7200);
    t.clock().set(ticksFromDateTime(c.localNow) - 7200 * kTicksPerSecond);
    test::AdServicesRig rig(t, {.levelPlayAdsDelayTime = c.delayDays});
    EXPECT_EQ(rig.manager().IsCanRequestLevelPlayAds(), c.open) << c.delayDays << " " << c.localNow.day;
  }
}

TEST(AdDateGate, ClosedGateCreatesLoadsAndRetriesNothing) {
  test::TestEngine t;
  t.clock().setUtc({2024, 12, 10, 12, 0, 0});
  test::AdServicesRig rig(t, {.levelPlayAdsDelayTime = 30});
  rig.initialize();
  EXPECT_TRUE(rig.manager().levelPlayInitDone());
  EXPECT_TRUE(rig.ads().interstitials().empty());
  EXPECT_TRUE(rig.ads().rewardeds().empty());
  rig.manager().ShowInterstitialAds("");
  rig.manager().LoadCurrentLevelPlayBannerIfNeeded();
  t.seconds(100.0f, 0.5f);
  EXPECT_TRUE(rig.ads().interstitials().empty());
  EXPECT_TRUE(rig.ads().banners().empty());
  EXPECT_FALSE(rig.manager().IsInterstitialReady());
  EXPECT_FALSE(rig.manager().IsRewardAdReady());
  EXPECT_FALSE(t.log().containsFragment("retry"));
}

TEST_F(AdLoadingTest, FourFailuresInARowRetryThreeTimesThenRest) {
  rig.initialize();
  for (int attempt = 0; attempt < 4; ++attempt) {
    ads().lastInterstitial()->failLoad("no fill");
    t.frames(1);
    t.seconds(30.0f, 0.5f);
  }
  EXPECT_EQ(t.log().count("LevelPlay Interstitial Load Failed: no fill"), 4u);
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial retry 1/3 in 30s"));
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial retry 2/3 in 30s"));
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial retry 3/3 in 30s"));
  EXPECT_EQ(t.log().count("LevelPlay Interstitial max retries reached."), 1u);
  EXPECT_EQ(manager().interstitialRetryCount(), 0);
  EXPECT_EQ(ads().interstitials().size(), 4u);
  EXPECT_EQ(countDesign("LoadAds:LevelPlay:Failed"), 4u);
  t.seconds(120.0f, 0.5f);
  EXPECT_EQ(ads().interstitials().size(), 4u);
}

TEST_F(AdLoadingTest, RetryWaitsThirtySecondsOfGameTime) {
  rig.initialize();
  ads().lastRewarded()->failLoad("timeout");
  t.frames(1);
  EXPECT_TRUE(t.log().contains("LevelPlay Rewarded retry 1/3 in 30s"));
  t.seconds(29.0f, 0.5f);
  EXPECT_EQ(ads().rewardeds().size(), 1u);
  Time::setTimeScale(0.0f);
  t.seconds(10.0f, 0.5f);
  EXPECT_EQ(ads().rewardeds().size(), 1u);
  Time::setTimeScale(1.0f);
  t.seconds(1.5f, 0.5f);
  EXPECT_EQ(ads().rewardeds().size(), 2u);
}

TEST_F(AdLoadingTest, ASuccessfulLoadResetsTheRetryCount) {
  rig.initialize();
  for (int attempt = 0; attempt < 2; ++attempt) {
    ads().lastRewarded()->failLoad("no fill");
    t.frames(1);
    t.seconds(30.0f, 0.5f);
  }
  EXPECT_EQ(manager().rewardedRetryCount(), 2);
  rig.loadRewarded();
  EXPECT_EQ(manager().rewardedRetryCount(), 0);
  EXPECT_TRUE(manager().IsRewardAdReady());
}

TEST_F(AdLoadingTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsAds) {
  rig.readyAll();
  t.engine().scenes().registerScene("Later", [](Scene&) {
    GameObject* copy = GameObject::create("AdsCopy");
    copy->addComponent<MobileAdsManager>();
  });
  t.engine().scenes().loadScene("Later");
  t.frames(3);
  EXPECT_EQ(MobileAdsManager::Instance.get(), &manager());
  EXPECT_EQ(GameObject::find("AdsCopy"), nullptr);
  EXPECT_EQ(ads().initializeCalls().size(), 1u);
  EXPECT_TRUE(manager().IsInterstitialReady());
  EXPECT_TRUE(manager().IsRewardAdReady());
}

TEST_F(AdLoadingTest, ClicksAreReportedAsAdEvents) {
  rig.readyAll();
  rig.analytics().clear();
  ads().lastInterstitial()->click();
  ads().lastRewarded()->click();
  t.frames(1);
  EXPECT_EQ(rig.analytics().lines(),
            (Lines{"ad|Clicked|Interstitial|LevelPlay|", "ad|Clicked|RewardedVideo|LevelPlay|"}));
}

TEST_F(AdLoadingTest, ARewardedAskedForAfterTheRetriesGaveUpLoadsAgainOnce) {
  rig.initialize();
  for (int attempt = 0; attempt < 4; ++attempt) {
    ads().lastRewarded()->failLoad("no fill");
    t.frames(1);
    t.seconds(30.0f, 0.5f);
  }
  ASSERT_EQ(t.log().count("LevelPlay Rewarded max retries reached."), 1u);
  ASSERT_EQ(ads().rewardeds().size(), 4u);
  int calls = 0;
  manager().ShowRewardedAd([&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(ads().rewardeds().size(), 5u) << "the player's request starts a new load";
  manager().ShowRewardedAd(nullptr, nullptr);
  EXPECT_EQ(ads().rewardeds().size(), 5u) << "not while that load runs";
  ads().lastRewarded()->failLoad("no fill");
  t.frames(1);
  manager().ShowRewardedAd(nullptr, nullptr);
  EXPECT_EQ(ads().rewardeds().size(), 5u) << "not while a retry waits";
  t.seconds(30.0f, 0.5f);
  EXPECT_EQ(ads().rewardeds().size(), 6u);
  t.seconds(61.0f, 0.5f);
  manager().ShowRewardedAd(nullptr, nullptr);
  EXPECT_EQ(ads().rewardeds().size(), 7u) << "a load that never answered does not block the next";
  rig.loadRewarded();
  EXPECT_TRUE(manager().IsRewardAdReady());
  EXPECT_EQ(calls, 0);
}

TEST_F(AdLoadingTest, AReplacedAdsLateLoadResultsAreIgnoredForBothFormats) {
  struct Case {
    const char* label;
    void (MobileAdsManager::*loadNext)();
    ScriptedFullscreenAd* (ScriptedAdMediationService::*newest)() const;
    bool (MobileAdsManager::*loaded)() const;
  };
  for (Case c : {Case{"Interstitial", &MobileAdsManager::LoadNextInterstitial,
                      &ScriptedAdMediationService::lastInterstitial, &MobileAdsManager::interstitialLoaded},
                 Case{"Rewarded", &MobileAdsManager::LoadNextRewarded,
                      &ScriptedAdMediationService::lastRewarded, &MobileAdsManager::rewardedLoaded}}) {
    SCOPED_TRACE(c.label);
    test::TestEngine engine;
    test::AdServicesRig services{engine};
    services.initialize();
    ScriptedFullscreenAd* replaced = (services.ads().*c.newest)();
    (services.manager().*c.loadNext)();
    ASSERT_NE((services.ads().*c.newest)(), replaced);
    replaced->finishLoad();
    replaced->failLoad("stale");
    engine.frames(1);
    EXPECT_FALSE((services.manager().*c.loaded)());
    EXPECT_FALSE(engine.log().contains(std::string("LevelPlay ") + c.label + " loaded"));
    EXPECT_FALSE(engine.log().containsFragment("Load Failed: stale"));
    (services.ads().*c.newest)()->finishLoad();
    engine.frames(1);
    EXPECT_TRUE((services.manager().*c.loaded)());
  }
}

TEST(AdReferenceDate, ParsesOnlyTheExactForm) {
  EXPECT_TRUE(MobileAdsManager::ParseReferenceDate("2024/12/03").has_value());
  EXPECT_EQ(MobileAdsManager::ParseReferenceDate("2024/12/03")->day, 3);
  for (const char* bad :
       {"2024-12-03", "2024/2/03", "24/12/03", "2024/13/01", "2023/02/29", "2024/12/0x", ""}) {
    EXPECT_FALSE(MobileAdsManager::ParseReferenceDate(bad).has_value()) << bad;
  }
  EXPECT_TRUE(MobileAdsManager::ParseReferenceDate("2024/02/29").has_value());
}

}  // namespace
}  // namespace dogsim
