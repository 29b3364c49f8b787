#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "services/ads/mobile_ads_manager.h"
#include "support/ad_services_rig.h"

namespace dogsim {
namespace {

using Lines = std::vector<std::string>;

class AdShowingTest : public ::testing::Test {
 protected:
  AdShowingTest() {
    t.engine().scenes().registerScene("SelectScene", [](Scene&) { GameObject::create("SelectMarker"); });
    rig.readyAll();
    rig.analytics().clear();
  }

  ScriptedAdMediationService& ads() { return rig.ads(); }
  MobileAdsManager& manager() { return rig.manager(); }
  ScriptedFullscreenAd& interstitial() { return *ads().lastInterstitial(); }
  ScriptedFullscreenAd& rewarded() { return *ads().lastRewarded(); }
  const std::string& sceneName() { return t.engine().scenes().activeScene().name(); }
  /// Closes the interstitial on screen and loads its successor.
  void closeInterstitialAndReload() {
    interstitial().close();
    t.frames(1);
    rig.loadInterstitial();
  }

  test::TestEngine t;
  test::AdServicesRig rig{t};
};

TEST_F(AdShowingTest, InterstitialsArePacedByTenSecondsOfGameTime) {
  EXPECT_TRUE(manager().IsInterstitialReady());
  manager().ShowInterstitial(nullptr);
  EXPECT_EQ(interstitial().showCalls(), 1);
  closeInterstitialAndReload();
  t.seconds(9.9f - 2.0f / 60.0f, 0.1f);
  EXPECT_FALSE(manager().IsInterstitialReady());
  manager().ShowInterstitial(nullptr);
  EXPECT_EQ(interstitial().showCalls(), 0);
  t.seconds(0.1f, 0.1f);
  EXPECT_TRUE(manager().IsInterstitialReady());
}

TEST_F(AdShowingTest, PacingIsMeasuredFromTheStartOfTheShow) {
  manager().ShowInterstitial(nullptr);
  float shownAt = manager().lastInterstitialShowTime;
  t.seconds(4.0f, 0.1f);
  closeInterstitialAndReload();
  // Exactly ten seconds after the start of the show counts as passed.
  t.seconds(static_cast<float>(shownAt + 10.0 - Time::time()), 0.1f);
  EXPECT_TRUE(manager().IsInterstitialReady());
}

TEST_F(AdShowingTest, RewardedShowsIgnoreAndLeaveThePacing) {
  manager().ShowInterstitial(nullptr);
  float shownAt = manager().lastInterstitialShowTime;
  closeInterstitialAndReload();
  ASSERT_TRUE(manager().IsRewardAdReady());
  int rewards = 0;
  manager().ShowRewardedAd([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewarded().showCalls(), 1);
  EXPECT_EQ(manager().lastInterstitialShowTime, shownAt);
  rewarded().reward();
  t.frames(1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdShowingTest, RewardedShowWithNothingReadyCallsNobody) {
  t.frames(1);
  rewarded().failDisplay("gone");
  manager().ShowRewardedAd(nullptr, nullptr);
  rewarded().close();
  t.frames(1);
  ASSERT_FALSE(manager().IsRewardAdReady());
  int calls = 0;
  manager().ShowRewardedAd([&] { ++calls; }, [&] { ++calls; });
  t.frames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(manager().rewardedShowCount, 1);
}

TEST_F(AdShowingTest, RewardedShowReportsAndPanelCoversTheGame) {
  Lines order;
  manager().ShowRewardedAd([&] { order.push_back("complete"); }, [&] { order.push_back("close"); });
  EXPECT_TRUE(rig.adPanel().activeSelf());
  EXPECT_TRUE(t.log().contains("-------------ShowAdPanel--------"));
  EXPECT_EQ(rig.analytics().lines(),
            (Lines{"ad|Show|RewardedVideo|LevelPlay|", "design|ShowAds:LevelPlayRewardAds",
                   "design|ShowAdsCount:LevelPlayRewardAds:1|" +
                       std::to_string(static_cast<int>(Time::realtimeSinceStartup()))}));
  rewarded().reward("Coins", 50);
  rewarded().close();
  t.frames(1);
  EXPECT_EQ(order, (Lines{"complete", "close"}));
  EXPECT_TRUE(t.log().contains("LevelPlay Rewarded: 50 Coins"));
  EXPECT_TRUE(t.log().contains("LevelPlay Rewarded closed"));
  EXPECT_FALSE(rig.adPanel().activeSelf());
  EXPECT_EQ(ads().rewardeds().size(), 2u);
  EXPECT_TRUE(t.log().contains("LoadNextRewarded: count=1, next=LevelPlay"));
}

TEST_F(AdShowingTest, EachShowPaysItsRewardAtMostOnceInTheReportedOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> notices;
    Lines calls;
  };
  const Case cases[] = {
      {"reward then close", {"reward", "close"}, {"complete", "close"}},
      {"reward twice", {"reward", "reward", "close"}, {"complete", "close"}},
      {"reward after close", {"close", "reward"}, {"close", "complete"}},
      {"reward twice after close", {"close", "reward", "reward"}, {"close", "complete"}},
      {"close without reward", {"close"}, {"close"}},
      {"display failed", {"fail"}, {}},
  };
  for (const Case& c : cases) {
    if (!manager().IsRewardAdReady()) rig.loadRewarded();
    ASSERT_TRUE(manager().IsRewardAdReady()) << c.name;
    Lines calls;
    manager().ShowRewardedAd([&] { calls.push_back("complete"); }, [&] { calls.push_back("close"); });
    ScriptedFullscreenAd& shown = rewarded();
    for (const std::string& notice : c.notices) {
      if (notice == "reward") shown.reward();
      if (notice == "close") shown.close();
      if (notice == "fail") shown.failDisplay("broken");
      t.frames(1);
    }
    t.frames(2);
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_FALSE(rig.adPanel().activeSelf()) << c.name;
  }
}

TEST_F(AdShowingTest, ALateRewardOfAnEarlierShowDoesNotPayTheNextOne) {
  manager().ShowRewardedAd(nullptr, nullptr);
  ScriptedFullscreenAd& first = rewarded();
  first.close();
  t.frames(1);
  rig.loadRewarded();
  int paid = 0;
  manager().ShowRewardedAd([&] { ++paid; }, nullptr);
  first.reward();
  t.frames(1);
  EXPECT_EQ(paid, 0);
  rewarded().reward();
  t.frames(1);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdShowingTest, TransitionWithoutAnAdSwitchesAtOnceAndSchedulesALoad) {
  interstitial().failDisplay("expired");
  manager().ShowInterstitial(nullptr);
  t.frames(1);
  ASSERT_FALSE(manager().IsInterstitialReady());
  std::size_t loadsBefore = ads().interstitials().size();
  manager().ShowInterstitialAds("SelectScene");
  EXPECT_EQ(manager().NextSceneName, "SelectScene");
  EXPECT_GT(ads().interstitials().size(), loadsBefore);
  t.frames(5);
  EXPECT_EQ(sceneName(), "SelectScene");
  EXPECT_NE(GameObject::find("SelectMarker"), nullptr);
}

TEST_F(AdShowingTest, TransitionWithAnAdSwitchesAfterTheCloseAndKeepsThePanelUntilLoaded) {
  manager().ShowInterstitialAds("SelectScene");
  EXPECT_EQ(manager().AdsFinishOwner, "MobileAdsManager");
  EXPECT_TRUE(rig.adPanel().activeSelf());
  EXPECT_EQ(
      rig.analytics().lines(),
      (Lines{"ad|Show|Interstitial|LevelPlay|SelectScene", "design|ShowAds:LevelPlayInterstitial:Loading",
             "design|ShowAdsCount:LevelPlayInterstitial:1|" +
                 std::to_string(static_cast<int>(Time::realtimeSinceStartup()))}));
  t.frames(30);
  EXPECT_NE(sceneName(), "SelectScene");

  int panelWasUpAtLoad = -1;
  t.engine().scenes().registerScene("SelectScene",
                                    [&](Scene&) { panelWasUpAtLoad = rig.adPanel().activeSelf(); });
  interstitial().close();
  t.frames(1);
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial closed"));
  EXPECT_EQ(sceneName(), "SelectScene");
  EXPECT_EQ(manager().AdsFinishOwner, "");
  EXPECT_TRUE(t.log().contains("-------------HideAdPanel--------"));
  EXPECT_FALSE(rig.adPanel().activeSelf());
  EXPECT_EQ(panelWasUpAtLoad, 1);
  EXPECT_EQ(&manager(), MobileAdsManager::Instance.get());
}

TEST_F(AdShowingTest, TransitionWithAnEmptySceneShowsTheAdAndStays) {
  std::string before = sceneName();
  manager().ShowInterstitialAds("");
  EXPECT_EQ(interstitial().showCalls(), 1);
  EXPECT_EQ(rig.analytics().lines().at(1), "design|ShowAds:LevelPlayInterstitial:Other");
  interstitial().close();
  t.frames(5);
  EXPECT_EQ(sceneName(), before);
  EXPECT_FALSE(rig.adPanel().activeSelf());
}

TEST_F(AdShowingTest, ATransitionCallsOnlyTheSceneSwitchNotAnEarlierCallback) {
  int plainCloses = 0;
  manager().ShowInterstitial([&] { ++plainCloses; });
  EXPECT_EQ(rig.analytics().lines().at(1), "design|ShowAds:LevelPlayInterstitial:Other");
  closeInterstitialAndReload();
  EXPECT_EQ(plainCloses, 1);
  t.seconds(10.0f, 0.1f);
  manager().ShowInterstitialAds("SelectScene");
  interstitial().close();
  t.frames(1);
  EXPECT_EQ(plainCloses, 1);
  EXPECT_EQ(sceneName(), "SelectScene");
}

TEST_F(AdShowingTest, AnInterstitialReplacedWhileOnScreenStillReportsItsClose) {
  int closes = 0;
  manager().ShowInterstitial([&] { ++closes; });
  ScriptedFullscreenAd& onScreen = interstitial();
  // The pause ad asked for while the first ad is still up finds nothing
  // ready and schedules a new load, which replaces the object on screen.
  manager().ShowInterstitialAds("");
  ASSERT_NE(&interstitial(), &onScreen);
  t.frames(2);
  // Load results of the replaced object no longer concern the format.
  onScreen.failLoad("stale");
  t.frames(1);
  EXPECT_FALSE(t.log().contains("LevelPlay Interstitial Load Failed: stale"));
  onScreen.close();
  t.frames(1);
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial closed"));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(rig.adPanel().activeSelf());
}

TEST_F(AdShowingTest, DisplayFailureHidesThePanelAndCallsNothing) {
  int closes = 0;
  manager().ShowInterstitial([&] { ++closes; });
  interstitial().failDisplay("renderer lost");
  t.frames(1);
  EXPECT_TRUE(t.log().contains("LevelPlay Interstitial Display Failed: renderer lost"));
  EXPECT_FALSE(rig.adPanel().activeSelf());
  EXPECT_EQ(closes, 0);

  closeInterstitialAndReload();
  t.seconds(10.0f, 0.1f);
  std::string before = sceneName();
  manager().ShowInterstitialAds("SelectScene");
  interstitial().failDisplay("renderer lost");
  t.frames(5);
  EXPECT_EQ(sceneName(), before);
  EXPECT_EQ(manager().AdsFinishOwner, "");
  EXPECT_FALSE(rig.adPanel().activeSelf());
}

TEST_F(AdShowingTest, ATransitionToAnUnknownSceneStaysAndTakesThePanelDown) {
  for (bool adReady : {true, false}) {
    SCOPED_TRACE(adReady);
    if (!adReady) {
      interstitial().failDisplay("expired");
      manager().ShowInterstitial(nullptr);
      t.frames(1);
      ASSERT_FALSE(manager().IsInterstitialReady());
    }
    std::string before = sceneName();
    manager().ShowInterstitialAds("NoSuchScene");
    EXPECT_TRUE(t.log().containsFragment("no scene named 'NoSuchScene'"));
    if (adReady) {
      EXPECT_TRUE(rig.adPanel().activeSelf());
      interstitial().close();
    }
    t.frames(5);
    EXPECT_EQ(sceneName(), before);
    EXPECT_FALSE(rig.adPanel().activeSelf());
  }
}

TEST_F(AdShowingTest, NothingReadyForAPlainInterstitialDoesNothing) {
  manager().ShowInterstitial(nullptr);
  closeInterstitialAndReload();
  int closes = 0;
  manager().ShowInterstitial([&] { ++closes; });
  t.frames(3);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(interstitial().showCalls(), 0);
  EXPECT_FALSE(rig.adPanel().activeSelf());
}

TEST_F(AdShowingTest, CountdownRunsThreeSecondsOfGameTimeThenShows) {
  int closes = 0;
  manager().ShowInterstitialWithCoundownPanel([&] { ++closes; });
  EXPECT_TRUE(rig.countdownPanel().activeSelf());
  EXPECT_EQ(manager().WaitAdsTime->text(), "3");
  Time::setTimeScale(0.0f);
  t.seconds(5.0f, 0.1f);
  EXPECT_EQ(manager().WaitAdsTime->text(), "3");
  EXPECT_EQ(interstitial().showCalls(), 0);
  Time::setTimeScale(1.0f);
  t.frames(15, 0.1f);
  EXPECT_EQ(manager().WaitAdsTime->text(), "2");
  t.frames(10, 0.1f);
  EXPECT_EQ(manager().WaitAdsTime->text(), "1");
  t.frames(4, 0.1f);
  EXPECT_EQ(interstitial().showCalls(), 0);
  t.frames(2, 0.1f);
  EXPECT_FALSE(rig.countdownPanel().activeSelf());
  EXPECT_EQ(interstitial().showCalls(), 1);
  interstitial().close();
  t.frames(1);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdShowingTest, AStepBehindAnInterstitialGoesOnExactlyOnce) {
  enum class End { Close, DisplayFailure, GoneBeforeTheShow };
  struct Case {
    const char* name;
    bool countdown;
    End end;
  };
  const Case cases[] = {
      {"close", false, End::Close},
      {"close after the countdown", true, End::Close},
      {"display failure", false, End::DisplayFailure},
      {"gone before the countdown ends", true, End::GoneBeforeTheShow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.seconds(11.0f, 0.1f);
    rig.loadInterstitial();
    ASSERT_TRUE(manager().IsInterstitialReady());
    int steps = 0;
    manager().ShowInterstitialThen([&] { ++steps; }, c.countdown);
    if (c.end == End::GoneBeforeTheShow) interstitial().failLoad("expired");
    t.seconds(c.countdown ? 3.1f : 0.1f, 0.1f);
    EXPECT_EQ(steps, c.end == End::GoneBeforeTheShow ? 1 : 0);
    if (c.end == End::Close) interstitial().close();
    if (c.end == End::DisplayFailure) interstitial().failDisplay("gone");
    t.frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(manager().interstitialOnScreen());
  }
}

TEST_F(AdShowingTest, AStepBehindAnInterstitialRunsAtOnceWhenNoneIsReady) {
  manager().ShowInterstitial(nullptr);
  int steps = 0;
  manager().ShowInterstitialThen([&] { ++steps; }, true);
  EXPECT_EQ(steps, 1);
}

TEST_F(AdShowingTest, SecondNetworkFormatsStayInert) {
  EXPECT_FALSE(manager().IsAppOpenAdReady());
  int closes = 0;
  manager().SetAppOpenAdsCloseCallback([&] { ++closes; });
  manager().ShowAppOpenAd();
  manager().RenderNativeAd({0, 0, 300, 250}, AdNetworkPosition::BottomLeft);
  manager().HideNativeAd();
  t.frames(3);
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(t.log().contains("Hiding Native Overlay ad."));
}

}  // namespace
}  // namespace dogsim
