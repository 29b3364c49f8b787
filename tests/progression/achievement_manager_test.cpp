#include "progression/achievement_manager.h"

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/storage/player_prefs.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

Lines AchievementLines(AdServicesRig& rig) {
  Lines lines;
  for (const std::string& line : rig.analytics().lines()) {
    if (line.starts_with("design|Achievement")) lines.push_back(line);
  }
  return lines;
}

AchievementManager& SpawnManager(TestEngine& t) {
  auto* manager = GameObject::create("AchievementManager")->addComponent<AchievementManager>();
  t.frames(1);
  return *manager;
}

class Achievements : public ::testing::Test {
 protected:
  Achievements() { rig.initialize(); }

  TestEngine t;
  AdServicesRig rig{t};
  AchievementManager& manager = SpawnManager(t);
};

TEST_F(Achievements, KillsMakeBothHuntersReadyAtTheirTargets) {
  for (int kill = 1; kill <= 49; ++kill) GameEvents::OnAnimalKilled.raise();
  EXPECT_FALSE(manager.HasUnclaimedAchievements());
  GameEvents::OnAnimalKilled.raise();
  EXPECT_TRUE(AchievementManager::IsAchievementReady(1));
  EXPECT_FALSE(AchievementManager::IsAchievementReady(2));
  EXPECT_TRUE(manager.HasUnclaimedAchievements());
  manager.ClaimAchievement(1);
  for (int kill = 51; kill <= 205; ++kill) GameEvents::OnAnimalKilled.raise();
  EXPECT_TRUE(AchievementManager::IsAchievementReady(2));
  EXPECT_FALSE(AchievementManager::IsAchievementReady(1)) << "a claimed one stays claimed";
  EXPECT_EQ(AchievementManager::GetProgress("Ach_AnimalKill"), 205);
}

TEST_F(Achievements, TheLevelCounterIsAMaximum) {
  GameEvents::OnLevelUp.raise(49);
  EXPECT_FALSE(AchievementManager::IsAchievementReady(8));
  GameEvents::OnLevelUp.raise(50);
  EXPECT_TRUE(AchievementManager::IsAchievementReady(8));
  GameEvents::OnLevelUp.raise(3);
  EXPECT_EQ(AchievementManager::GetProgress("Ach_MaxLevel"), 50);
}

TEST_F(Achievements, AClaimPaysOnceAndOnlyWhenReady) {
  const int before = PlayerPrefsKey::GetGameCoins();
  manager.ClaimAchievement(0);
  manager.ClaimAchievement(42);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), before);
  GameEvents::OnQuestCompleted.raise();
  manager.ClaimAchievement(0);
  manager.ClaimAchievement(0);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 50);
  EXPECT_TRUE(AchievementManager::IsAchievementClaimed(0));
  EXPECT_FALSE(PlayerPrefs::hasKey("Ach_Ready_0"));
  EXPECT_EQ(manager.GetClaimedCount(), 1);
  EXPECT_EQ(AchievementLines(rig), Lines{"design|Achievement:Claim:0|50"});
}

TEST(AchievementClaims, ADoubledClaimPaysOnceInEitherReportOrder) {
  struct Case {
    const char* name;
    bool rewardFirst;
    bool adReady;
    int coins;
    const char* event;
  };
  for (const Case c : {Case{"reward then close", true, true, 2000, "design|Achievement:ClaimAd:8|2000"},
                       Case{"close then reward", false, true, 1000, "design|Achievement:Claim:8|1000"},
                       Case{"no video ready", false, false, 1000, "design|Achievement:Claim:8|1000"}}) {
    TestEngine t;
    AdServicesRig rig(t);
    if (c.adReady) {
      rig.readyAll();
    } else {
      rig.initialize();
    }
    AchievementManager& manager = SpawnManager(t);
    GameEvents::OnLevelUp.raise(50);
    const int before = PlayerPrefsKey::GetGameCoins();
    manager.ClaimAchievementDouble(8);
    if (c.adReady) {
      ScriptedFullscreenAd& video = *rig.ads().lastRewarded();
      if (c.rewardFirst) video.reward();
      video.close();
      if (!c.rewardFirst) video.reward();
      t.frames(2);
    }
    manager.ClaimAchievementDouble(8);
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, c.coins) << c.name;
    EXPECT_EQ(AchievementLines(rig), Lines{c.event}) << c.name;
  }
}

}  // namespace
}  // namespace dogsim::test
