#include <gtest/gtest.h>

#include "content/hud/explore_hud.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/resources.h"
#include "platform/services/scripted_fullscreen_ad.h"
#include "platform/ui/text.h"
#include "progression/level_reward_manager.h"
#include "screens/explore_ui.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_dog.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

class PlayerStats : public DogFixture {
 protected:
  /// The outdoor HUD from its template, then the dog, both started.
  void SpawnWithHud() {
    registerExploreHud(t.engine().resources());
    Resources::Instantiate(Resources::Load("OutDoor/UI"));
    SpawnDog();
  }
  Player& stats() { return *dog.stats; }
  static bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }
};

struct LevelCase {
  int level;
  float exp;
  int happiness;
  float gain;
  int expectLevel;
  float expectExp;
  int levelUps;
};

class LevelUps : public PlayerStats, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUps, ExperienceClimbsTheTableWithAFullHealEachLevel) {
  const LevelCase c = GetParam();
  PlayerPrefsKey::PlayerLevel(c.level);
  PlayerPrefsKey::PlayerCurrentExp(c.exp);
  PlayerPrefsKey::HappyValue(c.happiness);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  std::vector<int> reached;
  GameEvents::OnLevelUp.add([&reached](int level) { reached.push_back(level); });
  SpawnDog();
  stats().CurrentHealth = 1;
  stats().AddLevelExp(c.gain);
  EXPECT_EQ(stats().CurrentLevel, c.expectLevel);
  EXPECT_FLOAT_EQ(stats().CurrentExp, c.expectExp);
  EXPECT_EQ(PlayerPrefsKey::PlayerLevel(), c.expectLevel);
  EXPECT_FLOAT_EQ(PlayerPrefsKey::PlayerCurrentExp(), c.expectExp);
  EXPECT_EQ(static_cast<int>(reached.size()), c.levelUps);
  if (c.levelUps > 0) {
    EXPECT_EQ(stats().CurrentHealth, c.expectLevel * 15 + 85);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelUps,
                         ::testing::Values(LevelCase{1, 1.0f, 80, 100.0f, 2, 21.0f, 1},
                                           LevelCase{1, 0.0f, 80, 300.0f, 3, 60.0f, 2},
                                           LevelCase{1, 0.0f, 20, 100.0f, 1, 50.0f, 0},
                                           LevelCase{1, 0.0f, 20, 200.0f, 2, 20.0f, 1},
                                           LevelCase{49, 11790.0f, 80, 100.0f, 50, 90.0f, 1}));

TEST_F(PlayerStats, AtTheTopLevelExperienceNoLongerChanges) {
  PlayerPrefsKey::PlayerLevel(50);
  PlayerPrefsKey::PlayerCurrentExp(90.0f);
  SpawnDog();
  stats().AddLevelExp(5000.0f);
  EXPECT_EQ(stats().CurrentLevel, 50);
  EXPECT_FLOAT_EQ(PlayerPrefsKey::PlayerCurrentExp(), 90.0f);
}

TEST_F(PlayerStats, ReachingLevelFiveUnlocksDoubleJumpWithThePopup) {
  PlayerPrefsKey::PlayerLevel(4);
  PlayerPrefsKey::PlayerCurrentExp(0.0f);
  SpawnWithHud();
  stats().AddLevelExp(550.0f);
  EXPECT_TRUE(LevelRewardManager::IsRewardUnlocked("DoubleJump"));
  GameObject* popup = UiDriver::findActive("LevelRewardPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(PanelLookup::FindChild<Text>(popup, "TitleText")->text(), "★ Level 5 Reached! ★");
  EXPECT_EQ(PanelLookup::FindChild<Text>(popup, "RewardName")->text(), "Double Jump");
  EXPECT_TRUE(Shown("LevelUpTips"));
  EXPECT_EQ(UiDriver::findActive("PlayerLevel")->getComponent<Text>()->text(), "5");
  UiDriver ui(t.engine());
  EXPECT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(Shown("LevelRewardPopup"));
  Seconds(2.1f);
  EXPECT_FALSE(Shown("LevelUpTips")) << "the notice hides after two seconds";
}

TEST_F(PlayerStats, HungerBelowTenCostsTwoHealthASecondThroughTheCareManager) {
  PlayerPrefsKey::HungerValue(9);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  SpawnDog();
  Seconds(1.05f);
  EXPECT_EQ(stats().CurrentHealth, 98);
  Seconds(2.0f);
  EXPECT_EQ(stats().CurrentHealth, 94);
}

TEST_F(PlayerStats, HungerDamageClampsAtZeroAndKillsWithoutAGraceWindow) {
  SpawnDog();
  stats().CurrentHealth = 1;
  stats().ApplyPetCareDamage(2.0f);
  EXPECT_EQ(stats().CurrentHealth, 0);
  EXPECT_TRUE(stats().Death());
  EXPECT_TRUE(dog.move->isDeath);
  stats().Revive();
  EXPECT_EQ(stats().CurrentHealth, 50);
  EXPECT_FALSE(dog.move->isDeath);
}

TEST_F(PlayerStats, AttacksWithinHalfASecondOfAHitAreIgnored) {
  SpawnDog();
  stats().GetDamaged(10.0f);
  Seconds(0.3f);
  stats().GetDamaged(10.0f);
  EXPECT_EQ(stats().CurrentHealth, 90);
  Seconds(0.3f);
  stats().GetDamaged(10.0f);
  EXPECT_EQ(stats().CurrentHealth, 80);
}

TEST_F(PlayerStats, TheGraceWindowEndsEvenWhenTheDogIsSwitchedOff) {
  SpawnDog();
  stats().GetDamaged(10.0f);
  dog.root->setActive(false);
  Seconds(1.0f);
  dog.root->setActive(true);
  stats().GetDamaged(10.0f);
  EXPECT_EQ(stats().CurrentHealth, 80);
}

TEST_F(PlayerStats, HpRegenHealsOnePointASecondUpToTheMaximum) {
  Unlock("HpRegen");
  SpawnDog();
  stats().CurrentHealth = 90;
  Seconds(10.1f);
  EXPECT_EQ(stats().CurrentHealth, 100);
  Seconds(3.0f);
  EXPECT_EQ(stats().CurrentHealth, 100);
}

TEST_F(PlayerStats, ADeadDogIsRevivedForSixtyCoins) {
  SpawnWithHud();
  PlayerPrefsKey::AddGameCoins(60 - PlayerPrefsKey::GetGameCoins(), "", "");
  stats().CurrentHealth = 10;
  stats().GetDamaged(30.0f);
  EXPECT_EQ(stats().CurrentHealth, -20);
  EXPECT_TRUE(stats().Death());
  Seconds(2.1f);
  ASSERT_TRUE(Shown("ReviveCoinPanel")) << "no video is ready, so the coin offer opens";
  UiDriver ui(t.engine());
  EXPECT_TRUE(ui.click("ReviveCoinBtn"));
  EXPECT_FALSE(stats().Death());
  EXPECT_EQ(stats().CurrentHealth, 30);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 0);
  EXPECT_FALSE(Shown("ReviveCoinPanel"));
}

TEST_F(PlayerStats, FiftyNineCoinsAreNotEnoughForARevive) {
  SpawnWithHud();
  PlayerPrefsKey::AddGameCoins(59 - PlayerPrefsKey::GetGameCoins(), "", "");
  stats().GetDamaged(500.0f);
  Seconds(2.1f);
  UiDriver ui(t.engine());
  EXPECT_TRUE(ui.click("ReviveCoinBtn"));
  EXPECT_TRUE(Shown("NoEnoughCoinPanel"));
  EXPECT_TRUE(stats().Death());
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 59);
}

TEST_F(PlayerStats, APaidReviveNeverLeavesTheDogAtZeroOrBelow) {
  SpawnDog();
  stats().GetDamaged(400.0f);
  stats().Revive();
  EXPECT_EQ(stats().CurrentHealth, 1);
  EXPECT_FALSE(stats().Death());
}

TEST_F(PlayerStats, ADeadDogIsRevivedByARewardedVideo) {
  AdServicesRig ads(t);
  ads.readyAll();
  SpawnWithHud();
  stats().GetDamaged(500.0f);
  Seconds(2.1f);
  ASSERT_TRUE(Shown("RevivePanel"));
  UiDriver ui(t.engine());
  EXPECT_TRUE(ui.click("ReviveVideoBtn"));
  Steps(2);
  EXPECT_TRUE(stats().Death()) << "the revive waits for the reward";
  ads.ads().lastRewarded()->reward();
  ads.ads().lastRewarded()->close();
  Steps(3);
  EXPECT_FALSE(stats().Death());
  EXPECT_FALSE(Shown("RevivePanel"));
}

}  // namespace
}  // namespace dogsim::test
