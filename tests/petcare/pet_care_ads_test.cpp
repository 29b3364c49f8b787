#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "pet_care_fixture.h"
#include "support/ad_services_rig.h"

namespace dogsim::test {
namespace {

/// A care manager with the scripted ad service and the recording analytics
/// client, a rewarded video loaded and nothing recorded yet.
class PetCareAds : public ::testing::Test {
 protected:
  PetCareAds() {
    rig.readyAll();
    care = &AddCareManager();
    t.frames(1);
    rig.analytics().clear();
  }

  ScriptedFullscreenAd& Rewarded() { return *rig.ads().lastRewarded(); }
  /// The shown video grants its reward (and closes), then the next one loads.
  void WatchToTheEnd() {
    Rewarded().reward();
    Rewarded().close();
    t.frames(1);
    rig.loadRewarded();
  }
  void CloseEarly() {
    Rewarded().close();
    t.frames(1);
    rig.loadRewarded();
  }
  /// The care events among the design events, oldest first.
  std::vector<std::string> DesignIds() {
    std::vector<std::string> careIds;
    for (const std::string& id : rig.analytics().designIds()) {
      if (id.starts_with("Care:")) careIds.push_back(id);
    }
    return careIds;
  }
  /// The value of the last design event with that id.
  std::optional<double> DesignValue(const std::string& id) {
    std::optional<double> value;
    for (const AnalyticsEvent& e : rig.analytics().events()) {
      if (e.kind == AnalyticsEvent::Kind::Design && e.eventId == id) value = e.value;
    }
    return value;
  }

  TestEngine t;
  AdServicesRig rig{t};
  PetCareManager* care = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(PetCareAds, WelcomeBackAdThatCompletesSetsEveryStatToEighty) {
  int careTicks = 0;
  GameEvents::OnCareTimeTick.add([&] { ++careTicks; });
  care->happiness = 90.0f;
  care->hunger = 20.0f;
  care->sleep = 50.5f;
  care->WelcomeBackAd();
  EXPECT_EQ(Rewarded().showCalls(), 1);
  EXPECT_EQ(care->hunger, 20.0f) << "nothing is paid before the reward";

  WatchToTheEnd();
  EXPECT_EQ(care->hunger, 80.0f);
  EXPECT_EQ(care->sleep, 80.0f);
  EXPECT_EQ(care->happiness, 80.0f);
  EXPECT_EQ(PlayerPrefsKey::HappyValue(), 80);
  EXPECT_EQ(careTicks, 1);
  EXPECT_EQ(DesignIds(), Ids{"Care:WelcomeBack:Ad"});
  EXPECT_FALSE(DesignValue("Care:WelcomeBack:Ad").has_value());
}

TEST_F(PetCareAds, WelcomeBackAdClosedEarlyPaysNothing) {
  care->hunger = 20.0f;
  care->WelcomeBackAd();
  CloseEarly();
  EXPECT_EQ(care->hunger, 20.0f);
  EXPECT_TRUE(DesignIds().empty());
}

TEST_F(PetCareAds, WelcomeBackAdWithNoVideoReadyPaysTheFreeReward) {
  rig.manager().ShowRewardedAd(nullptr, nullptr);
  Rewarded().close();
  t.frames(1);
  ASSERT_FALSE(rig.manager().IsRewardAdReady());
  care->hunger = 20.0f;
  care->sleep = 20.0f;
  care->WelcomeBackAd();
  EXPECT_EQ(care->hunger, 30.0f);
  EXPECT_EQ(care->sleep, 20.0f);
  EXPECT_EQ(DesignIds(), Ids{"Care:WelcomeBack:Free"});
}

TEST_F(PetCareAds, SupplyPacksRefillAllStatsThreeTimesADay) {
  PlayerPrefsKey::PetCare_SupplyDate(Clock::localDate());
  PlayerPrefsKey::PetCare_SupplyUsedToday(2);
  care->hunger = 20.0f;
  care->sleep = 60.0f;
  care->happiness = 70.0f;
  care->AdSupplyPack();
  EXPECT_EQ(care->GetSupplyUsedToday(), 2) << "counted when the reward arrives";
  WatchToTheEnd();
  EXPECT_EQ(care->hunger, 70.0f);
  EXPECT_EQ(care->sleep, 100.0f);
  EXPECT_EQ(care->happiness, 100.0f);
  EXPECT_EQ(care->GetSupplyUsedToday(), 3);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 70);
  EXPECT_EQ(DesignIds(), Ids{"Care:Supply:Ad"});

  care->AdSupplyPack();
  EXPECT_EQ(Rewarded().showCalls(), 0) << "the fourth pack of the day is refused";

  t.clock().advanceSeconds(24 * 3600.0);
  care->AdSupplyPack();
  EXPECT_EQ(Rewarded().showCalls(), 1);
}

TEST_F(PetCareAds, SkippingACooldownClearsItWithoutActing) {
  care->sleep = 30.0f;
  care->OnFreeRestClick();
  EXPECT_EQ(care->sleep, 65.0f);
  rig.analytics().clear();

  care->OnFreeRestClick();
  EXPECT_EQ(Rewarded().showCalls(), 1) << "a press during the cooldown offers the skip video";
  WatchToTheEnd();
  EXPECT_TRUE(care->IsRestReady());
  EXPECT_EQ(care->sleep, 65.0f);
  EXPECT_EQ(DesignIds(), Ids{"Care:SkipCD:Sleep"});
}

TEST_F(PetCareAds, PremiumWithTooFewCoinsOffersCoinsForAVideo) {
  PlayerPrefsKey::AddGameCoins(39 - PlayerPrefsKey::GetGameCoins(), "", "");
  care->happiness = 40.0f;
  care->PremiumPlay();
  EXPECT_EQ(Rewarded().showCalls(), 1);
  WatchToTheEnd();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 89);
  EXPECT_EQ(care->happiness, 40.0f);
  EXPECT_EQ(DesignIds(), Ids{}) << "only the coin flow is reported";
  const std::vector<std::string> lines = rig.analytics().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "resource|Source|Coins|50|Ad|Reward"), lines.end());
}

TEST_F(PetCareAds, CareActionsReportTheStatAfterAsAWholeNumber) {
  care->hunger = 50.6f;
  care->FreeFeed();
  care->sleep = 10.2f;
  care->PremiumRest();
  EXPECT_EQ(DesignValue("Care:Feed:Free"), 85.0);
  EXPECT_EQ(DesignValue("Care:Rest:Premium"), 70.0);
  EXPECT_EQ(DesignIds(), (Ids{"Care:Feed:Free", "Care:Rest:Premium"}));
}

}  // namespace
}  // namespace dogsim::test
