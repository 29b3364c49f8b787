/*
 * Checks the daily set of three challenges from generation through storage to payout. The
 * generator and the text format are tested directly; the other tests store a set, spawn the
 * manager so that it loads it, raise game events to move progress and then claim. Results are read
 * from the manager's state, the stored preferences, the coin balance and the recorded analytics
 * lines. A set must be stored before the manager is spawned and under today's date, or a generated
 * one takes its place.
 */
#include "progression/daily_challenge_manager.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/storage/json_record.h"
#include "platform/storage/player_prefs.h"
#include "progression/subtractive_random.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

/// Stores a set for today whose kinds are exactly `kinds`, each one short of
/// its target of 3, each paying 80 coins.
void StoreNearlyDone(const std::array<int, 3>& kinds) {
  ChallengeSet set;
  // The values are kind, target, progress, coin reward and claimed flag. One event worth 1
  // therefore finishes a challenge, 2 + 1 = 3.
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = ChallengeData{kinds[i], 3, 2, 80, false};
  PlayerPrefsKey::DC_Date(Clock::localDate());
  PlayerPrefsKey::DC_Data(ChallengeSetText::Write(set));
}

// Keeps the recorded order, so a comparison checks the sequence of events as well as their number,
// while lines from other systems are ignored.
Lines LinesStarting(AdServicesRig& rig, std::string_view prefix) {
  Lines lines;
  for (const std::string& line : rig.analytics().lines()) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

class DailyChallenges : public ::testing::Test {
 protected:
  DailyChallenges() { rig.initialize(); }

  // Each call creates another manager and runs one frame so it can load its set. Preferences a
  // test relies on must be written before this call.
  DailyChallengeManager& Spawn() {
    auto* manager = GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
    t.frames(1);
    return *manager;
  }
  Lines designLines() { return LinesStarting(rig, "design|Challenge"); }

  TestEngine t;
  AdServicesRig rig{t};
};

TEST(DailyChallengeSet, SameDateSameSetAlwaysThreeDifferentKinds) {
  EXPECT_EQ(DailyChallengeManager::GenerateFor(2026, 60), DailyChallengeManager::GenerateFor(2026, 60));
  std::set<std::vector<int>> distinctDays;
  // Day 366 does not occur in 2026 but does in leap years, so the generator is run for it as well.
  for (int day = 1; day <= 366; ++day) {
    const ChallengeSet set = DailyChallengeManager::GenerateFor(2026, day);
    std::set<int> kinds;
    for (const ChallengeData& c : set) {
      kinds.insert(c.challengeId);
      EXPECT_EQ(c.currentProgress, 0);
      EXPECT_FALSE(c.isClaimed);
    }
    // A std::set drops duplicates, so a size of 3 means no kind was drawn twice that day.
    EXPECT_EQ(kinds.size(), 3u) << "day " << day;
    // The key is the three kinds in order plus the first target. The limit of 30 below is a loose
    // guard against the dates collapsing into a few sets, not an expected count.
    distinctDays.insert({set[0].challengeId, set[1].challengeId, set[2].challengeId, set[0].targetValue});
  }
  EXPECT_GT(distinctDays.size(), 30u) << "the days differ";
}

TEST(DailyChallengeSet, GeneratorArithmeticIsFixed) {
  // Every player's day depends on these draws; a change here changes them all.
  // The first draws of seed 0 of the well-known form of this generator.
  SubtractiveRandom random(0);
  // All three draws come from one object, so the second and third also check the state carried
  // from draw to draw. Their order matters.
  EXPECT_EQ(random.Sample(), 1559595546);
  EXPECT_EQ(random.Sample(), 1755192844);
  EXPECT_EQ(random.Sample(), 1649316166);
}

TEST_F(DailyChallenges, ANewDateGeneratesAndStoresTheDaysSet) {
  PlayerPrefsKey::DC_Date("2025-12-31");
  // The flag is left set from the old date. It has to be cleared with the new set, or the new
  // day's bonus would count as already claimed.
  PlayerPrefsKey::DC_AllComplete(1);
  DailyChallengeManager& manager = Spawn();
  const DateTime now = Clock::localNow();
  EXPECT_EQ(manager.todayChallenges, DailyChallengeManager::GenerateFor(now.year, dayOfYear(now)));
  EXPECT_FALSE(manager.allCompleteRewardClaimed);
  EXPECT_EQ(PlayerPrefsKey::DC_Date(), Clock::localDate());
  EXPECT_EQ(PlayerPrefsKey::DC_AllComplete(), 0);
  EXPECT_EQ(ChallengeSetText::Read(PlayerPrefsKey::DC_Data()), manager.todayChallenges);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. It fixes challengeId as the first field of the stored text.
  EXPECT_EQ(PlayerPrefsKey::DC_Data().rfind(R"({"challenges":[{"challengeId":)", 0), 0u);
}

// The stored text is what a JSON record of the set dumps, byte for byte,
// and a text written over a longer one leaves nothing of it behind.
TEST(DailyChallengeStore, TheStoredTextIsTheJsonRecordOfTheSet) {
  // Builds the expected text through the general JSON record, independently of the writer under
  // test. The order of the set calls matters because the comparison is byte for byte.
  const auto recordText = [](const ChallengeSet& set) {
    std::vector<JsonRecord> records;
    for (const ChallengeData& c : set) {
      JsonRecord& record = records.emplace_back();
      record.setInteger("challengeId", c.challengeId);
      record.setInteger("targetValue", c.targetValue);
      record.setInteger("currentProgress", c.currentProgress);
      record.setInteger("coinReward", c.coinReward);
      record.setBoolean("isClaimed", c.isClaimed);
    }
    JsonRecord root;
    root.setRecords("challenges", records);
    return root.dump();
  };
  // The second set has the largest numbers and gives the longest text, and the third gives the
  // shortest. Written in this order into one string, the last pass would expose any leftover tail.
  const ChallengeSet sets[] = {
      {ChallengeData{0, 1, 0, 0, false}, ChallengeData{5, 20, 20, 150, true},
       ChallengeData{3, 3, 1, 80, false}},
      {ChallengeData{2, INT32_MAX, INT32_MAX, INT32_MAX, true}, ChallengeData{1, 10, 9, 30, true},
       ChallengeData{4, 1, 1, 0, true}},
      {ChallengeData{0, 1, 0, 0, false}, ChallengeData{1, 1, 0, 0, false}, ChallengeData{2, 1, 0, 0, false}},
  };
  std::string reused;
  for (const ChallengeSet& set : sets) {
    // This overload must replace the string's content. Appending would already fail on the second
    // set.
    ChallengeSetText::Write(set, reused);
    EXPECT_EQ(reused, recordText(set));
    EXPECT_EQ(ChallengeSetText::Write(set), reused);
    EXPECT_EQ(ChallengeSetText::Read(reused), set);
  }
}

TEST(DailyChallengeStore, BadStoredSetsForTodayGiveAFreshSet) {
  const std::string tooFew =
      R"({"challenges":[{"challengeId":1,"targetValue":5,"currentProgress":1,"coinReward":30,"isClaimed":false},)"
      R"({"challengeId":2,"targetValue":3,"currentProgress":0,"coinReward":80,"isClaimed":false}]})";
  const std::string badKind =
      R"({"challenges":[{"challengeId":9,"targetValue":5,"currentProgress":1,"coinReward":30,"isClaimed":false},)"
      R"({"challengeId":1,"targetValue":5,"currentProgress":0,"coinReward":30,"isClaimed":false},)"
      R"({"challengeId":2,"targetValue":3,"currentProgress":0,"coinReward":80,"isClaimed":false}]})";
  // The texts cover broken JSON, a root that is an array, a set of only two challenges, the
  // unknown kind 9 and a challenges field of the wrong type.
  for (const std::string& stored : {std::string(), std::string("{"), std::string("[1,2,3]"), tooFew, badKind,
                                    std::string(R"({"challenges":"none"})")}) {
    // Each case runs in its own engine, because a second manager beside a living one removes
    // itself and would never load the text.
    TestEngine run;
    // The date is today's, so only the content of the stored text can be the reason for a fresh
    // set.
    PlayerPrefsKey::DC_Date(Clock::localDate());
    PlayerPrefsKey::DC_Data(stored);
    PlayerPrefsKey::DC_AllComplete(1);
    auto* manager = GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
    run.frames(1);
    const DateTime now = Clock::localNow();
    EXPECT_EQ(manager->todayChallenges, DailyChallengeManager::GenerateFor(now.year, dayOfYear(now)))
        << stored;
    EXPECT_EQ(PlayerPrefsKey::DC_AllComplete(), 0) << stored;
    EXPECT_TRUE(ChallengeSetText::Read(PlayerPrefsKey::DC_Data())) << stored;
  }
}

TEST_F(DailyChallenges, ProgressStopsAtTheTargetAndCompletesOnce) {
  // Kind 0 counts killed animals and kind 4 counts driven distance. Kind 1 gets no event here, so
  // it must not appear among the completion lines.
  StoreNearlyDone({0, 1, 4});
  DailyChallengeManager& manager = Spawn();
  rig.analytics().clear();
  GameEvents::OnAnimalKilled.raise();
  // The first kill takes progress from 2 to 3. This second one must neither pass the target nor
  // report completion again.
  GameEvents::OnAnimalKilled.raise();
  GameEvents::OnDriveDistance.raise(0.9f);
  EXPECT_EQ(manager.todayChallenges[0].currentProgress, 3);
  EXPECT_EQ(manager.todayChallenges[2].currentProgress, 2) << "0.9 m truncates to nothing";
  // 7.5 counts as 7, and 2 + 7 = 9 is cut to the target of 3.
  GameEvents::OnDriveDistance.raise(7.5f);
  EXPECT_EQ(manager.todayChallenges[2].currentProgress, 3);
  EXPECT_EQ(designLines(), (Lines{"design|Challenge:Complete:0", "design|Challenge:Complete:4"}));
  EXPECT_TRUE(manager.HasUnclaimedRewards());
  EXPECT_EQ(manager.GetChallengeDescription(0), "Defeat 3 Wild Animals");
  // Index 3 is one past the last challenge, which the call has to tolerate.
  EXPECT_EQ(manager.GetChallengeDescription(3), "");
}

TEST_F(DailyChallenges, EventsOfOtherOrClaimedKindsWriteNothing) {
  StoreNearlyDone({0, 1, 2});
  DailyChallengeManager& manager = Spawn();
  GameEvents::OnAnimalKilled.raise();
  manager.ClaimReward(0);
  const std::string stored = PlayerPrefsKey::DC_Data();
  // Any save by the manager would overwrite this marker, so finding it intact afterwards proves
  // that none of the three events caused a write. Kind 0 is already claimed by then, and destroyed
  // cars and care ticks belong to kinds outside this set.
  PlayerPrefsKey::DC_Data("marker");
  GameEvents::OnAnimalKilled.raise();
  GameEvents::OnCarDestroyed.raise();
  GameEvents::OnCareTimeTick.raise();
  EXPECT_EQ(PlayerPrefsKey::DC_Data(), "marker");
  PlayerPrefsKey::DC_Data(stored);
}

TEST_F(DailyChallenges, TheThirdClaimPaysItsRewardThenTheAllClearBonus) {
  StoreNearlyDone({0, 1, 5});
  DailyChallengeManager& manager = Spawn();
  GameEvents::OnAnimalKilled.raise();
  GameEvents::OnBoneCollected.raise();
  manager.ClaimReward(0);
  manager.ClaimReward(1);
  manager.ClaimReward(2);  // not yet complete: nothing
  EXPECT_EQ(manager.GetCompletedCount(), 2);
  rig.analytics().clear();
  // The balance is taken after the first two claims, so their 160 coins stay out of the
  // difference.
  const int before = PlayerPrefsKey::GetGameCoins();
  GameEvents::OnCareTimeTick.raise();
  // This claim pays 80 and, being the third of the set, also the bonus of 100. The repeated call
  // below must add nothing, which keeps the total at 180.
  manager.ClaimReward(2);
  manager.ClaimReward(2);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 80 + 100);
  EXPECT_EQ(designLines(), (Lines{"design|Challenge:Complete:5", "design|Challenge:Claim:5|80",
                                  "design|Challenge:AllClear"}));
  EXPECT_TRUE(manager.allCompleteRewardClaimed);
  EXPECT_EQ(PlayerPrefsKey::DC_AllComplete(), 1);
}

TEST(DailyChallengeClaims, ADoubledClaimPaysOnceInEitherReportOrder) {
  struct Case {
    const char* name;
    bool rewardFirst;
    bool rewardReported;
    int coins;
    const char* event;
  };
  // The double payment, 2 x 80 = 160, needs the reward to be reported before the video closes.
  // Once the close comes first the claim is settled as a single one of 80, and a reward arriving
  // later must not pay on top.
  for (const Case c : {Case{"reward then close", true, true, 160, "design|Challenge:ClaimAd:2|160"},
                       Case{"close then reward", false, true, 80, "design|Challenge:Claim:2|80"},
                       Case{"closed unwatched", false, false, 80, "design|Challenge:Claim:2|80"}}) {
    TestEngine run;
    AdServicesRig ads(run);
    ads.readyAll();
    StoreNearlyDone({2, 0, 1});
    auto* manager = GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
    run.frames(1);
    // Entering a scene is what advances kind 2, here from 2 to 3, so the challenge is complete
    // before the doubled claim.
    GameEvents::OnSceneEntered.raise("Town");
    ads.analytics().clear();
    const int before = PlayerPrefsKey::GetGameCoins();
    manager->ClaimRewardDouble(0);
    ScriptedFullscreenAd& video = *ads.ads().lastRewarded();
    // Exactly one of these two conditions can deliver the reward, on either side of the close; in
    // the unwatched case neither does.
    if (c.rewardFirst) video.reward("Coins", 1);
    video.close();
    if (!c.rewardFirst && c.rewardReported) video.reward("Coins", 1);
    run.frames(2);
    // A second request after the outcome is settled must leave both the coins and the event list
    // unchanged.
    manager->ClaimRewardDouble(0);
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, c.coins) << c.name;
    // The prefix matches Claim as well as ClaimAd, so a single expected line rules out both being
    // reported.
    EXPECT_EQ(LinesStarting(ads, "design|Challenge:Claim"), Lines{c.event}) << c.name;
  }
}

TEST_F(DailyChallenges, ADoubledClaimWithNoVideoReadyIsASingleClaim) {
  StoreNearlyDone({3, 0, 1});
  // The fixture only initialises the ad services and loads no video, which is the condition this
  // test needs.
  DailyChallengeManager& manager = Spawn();
  GameEvents::OnCarDestroyed.raise();
  const int before = PlayerPrefsKey::GetGameCoins();
  manager.ClaimRewardDouble(0);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 80);
  EXPECT_TRUE(manager.todayChallenges[0].isClaimed);
}

TEST_F(DailyChallenges, ALaterManagerRemovesItself) {
  DailyChallengeManager& first = Spawn();
  GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
  t.frames(1);
  EXPECT_EQ(DailyChallengeManager::Instance.get(), &first);
  // Nothing is asserted after this event. It only has to reach the remaining listeners without
  // touching the manager that removed itself.
  GameEvents::OnBoneCollected.raise();
}

}  // namespace
}  // namespace dogsim::test
