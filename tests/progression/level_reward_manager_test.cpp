/*
 * Drives LevelRewardManager through level-ups and checks what it stores, what its popup reads and
 * how it reaches a PetCareManager. A test builds a canvas and a manager, runs a frame, then calls
 * OnLevelUp and looks the popup up in the scene by name. Unlocks are kept in PlayerPrefs under
 * keys that begin with LevelReward_, so a test can also plant one beforehand.
 */
#include "progression/level_reward_manager.h"

#include <gtest/gtest.h>

#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/panel_lookup.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

class LevelRewards : public ::testing::Test {
 protected:
  // Call it once in a test: a second manager does not outlive the frame run here, as the last test
  // shows, so the reference would no longer name a live one.
  LevelRewardManager& Spawn() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    auto* manager = GameObject::create("LevelRewardManager")->addComponent<LevelRewardManager>();
    t.frames(1);
    return *manager;
  }
  // The popup and a child of that name must exist, since the result is dereferenced at once.
  static std::string TextOf(std::string_view name) {
    return PanelLookup::FindChild<Text>(PanelLookup::FindInScene("LevelRewardPopup"), name)->text();
  }
  // A popup that was closed but kept counts as not shown, because findActive passes over inactive
  // objects.
  static bool PopupShown() { return UiDriver::findActive("LevelRewardPopup") != nullptr; }

  TestEngine t;
};

TEST_F(LevelRewards, ReachingLevelFiveStoresDoubleJumpAndBuildsThePopup) {
  LevelRewardManager& rewards = Spawn();
  rewards.OnLevelUp(5);
  EXPECT_EQ(PlayerPrefs::getInt("LevelReward_DoubleJump", 0), 1);
  EXPECT_TRUE(LevelRewardManager::IsRewardUnlocked("DoubleJump"));
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TextOf("TitleText"), "★ Level 5 Reached! ★");
  EXPECT_EQ(TextOf("RewardName"), "Double Jump");
  EXPECT_EQ(TextOf("RewardDesc"), "Jump again while in the air");
  EXPECT_EQ(TextOf("Text"), "Awesome!");
  UiDriver ui(t.engine());
  EXPECT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(PopupShown());
  // A different reward shows that the texts are filled in again on the second showing.
  rewards.OnLevelUp(10);
  EXPECT_TRUE(PopupShown()) << "the popup is kept and shown again";
  EXPECT_EQ(TextOf("RewardName"), "Extra Coins");
}

TEST_F(LevelRewards, OnlyExactMultiplesOfFiveUnlockAndOnlyOnce) {
  LevelRewardManager& rewards = Spawn();
  // These levels sit beside multiples of five: 6 follows 5, 11 follows 10 and 49 comes before 50.
  // A threshold in place of an exact match would show a popup here.
  for (int level : {2, 6, 11, 49}) rewards.OnLevelUp(level);
  EXPECT_FALSE(PopupShown());
  // Plants the flag by hand, as if level 15 had been reached in an earlier run.
  PlayerPrefs::setInt("LevelReward_AtkBoost20", 1);
  rewards.OnLevelUp(15);
  EXPECT_FALSE(PopupShown()) << "a reward already stored shows no popup";
}

TEST_F(LevelRewards, LevelFortySlowsTheCareDecayAtOnce) {
  auto* care = GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  LevelRewardManager& rewards = Spawn();
  // The factor has to start at zero, or the 0.3 below would not prove that the level-up set it.
  EXPECT_EQ(care->decayReductionFactor, 0.0f);
  rewards.OnLevelUp(40);
  EXPECT_FLOAT_EQ(care->decayReductionFactor, 0.3f);
}

TEST_F(LevelRewards, APopupPlacedInTheSceneIsUsedEvenWhileHidden) {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  GameObject* placed = GameObject::create("LevelRewardPopup", &canvas->transform());
  GameObject::create("RewardName", &placed->transform())->addComponent<Text>();
  // Hidden before the manager exists, so a lookup limited to active objects would miss it and
  // build a second popup.
  placed->setActive(false);
  auto* rewards = GameObject::create("LevelRewardManager")->addComponent<LevelRewardManager>();
  t.frames(1);
  rewards->OnLevelUp(25);
  EXPECT_EQ(rewards->popupInstance.get(), placed);
  EXPECT_TRUE(placed->activeSelf());
  EXPECT_EQ(TextOf("RewardName"), "Critical Strike");
}

TEST_F(LevelRewards, TheFirstManagerStaysForTheRun) {
  GameObject::create("First")->addComponent<LevelRewardManager>();
  GameObject::create("Second")->addComponent<LevelRewardManager>();
  // Runs after both are made, so the duplicate is already gone when the lookups below search for
  // it.
  t.frames(1);
  EXPECT_EQ(&LevelRewardManager::Instance->gameObject(), GameObject::find("First"));
  EXPECT_EQ(GameObject::find("Second"), nullptr);
}

}  // namespace
}  // namespace dogsim::test
