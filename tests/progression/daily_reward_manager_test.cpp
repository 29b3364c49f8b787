/*
 * Plays through the two daily chests on the loaded home screen: opening the panel, clicking a
 * chest, collecting and closing. Coins, claimed marks, the red dot and the analytics lines are
 * checked along the way. The second test moves the clock past midnight to show that the claimed
 * state is kept in the manager and is renewed only when something makes it look at the date again.
 */
#include "progression/daily_reward_manager.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

/// The home screen with its chests, as a player sees it.
class DailyChests : public ::testing::Test {
 protected:
  DailyChests() {
    rig.initialize();
    // Set before the scene loads, so the chest manager starts on this date. The evening hour lets
    // the second test reach the next day with a step of about four hours.
    t.clock().setUtc({2026, 5, 4, 20, 0, 0});
    registerContent(t.engine());
    t.engine().scenes().loadScene("GameScene");
    t.frames(2);
  }
  static bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }
  // The dot is searched for beneath its own button, so a dot of the same name elsewhere on the
  // screen cannot satisfy the check.
  static bool RedDotShown() {
    GameObject* dot = PanelLookup::FindDeep(UiDriver::findActive("DailyRewardButton"), "RedDot");
    return dot != nullptr && dot->activeInHierarchy();
  }
  // Valid only once the scene has created the manager, which the fixture's constructor takes care
  // of.
  DailyRewardManager& chests() { return *DailyRewardManager::Instance.get(); }
  Lines chestLines() {
    Lines lines;
    for (const std::string& line : rig.analytics().lines()) {
      if (line.starts_with("design|DailyChest")) lines.push_back(line);
    }
    return lines;
  }

  TestEngine t;
  AdServicesRig rig{t};
  UiDriver ui{t.engine()};
};

TEST_F(DailyChests, EachChestOpensOnceAndTheRedDotWaitsForBoth) {
  EXPECT_TRUE(RedDotShown());
  ASSERT_TRUE(ui.click("DailyRewardButton"));
  EXPECT_TRUE(Shown("DailyRewardPanel"));
  const int before = PlayerPrefsKey::GetGameCoins();
  ASSERT_TRUE(ui.click("Chest1Button"));
  EXPECT_TRUE(Shown("RewardDisplayPanel"));
  EXPECT_TRUE(Shown("Chest1ClaimedIcon"));
  EXPECT_TRUE(t.log().contains("领取宝箱1奖励: 100金币"));
  ASSERT_TRUE(ui.click("CollectButton"));
  // The result is left unchecked on purpose, since an opened chest may or may not still accept the
  // press. What counts is that no coins and no reward display follow.
  ui.click("Chest1Button");
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 100) << "an opened chest pays no more";
  EXPECT_FALSE(Shown("RewardDisplayPanel"));
  // Chest 2 is still closed, so the dot must stay until that one is claimed too.
  EXPECT_TRUE(RedDotShown());
  ASSERT_TRUE(ui.click("Chest2Button"));
  ASSERT_TRUE(ui.click("CollectButton"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 300);
  EXPECT_FALSE(RedDotShown());
  EXPECT_FALSE(chests().HasUnclaimedReward());
  EXPECT_EQ(chestLines(), (Lines{"design|DailyChest:Claim:1|100", "design|DailyChest:Claim:2|200"}));
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(Shown("DailyRewardPanel"));
}

TEST_F(DailyChests, ANewDateClosesTheChestsAtTheNextLookOrClick) {
  ASSERT_TRUE(ui.click("DailyRewardButton"));
  ASSERT_TRUE(ui.click("Chest1Button"));
  ASSERT_TRUE(ui.click("CollectButton"));
  t.clock().setUtc({2026, 5, 5, 0, 1, 0});
  EXPECT_TRUE(chests().IsChest1Claimed()) << "yesterday's state until the next check";
  const int before = PlayerPrefsKey::GetGameCoins();
  // The click has to compare dates before testing the claimed flag. In the other order yesterday's
  // flag would refuse the 100 coins.
  chests().OnChestClicked(1);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 100) << "the click re-reads the date";
  EXPECT_EQ(PlayerPrefs::getString(DailyRewardManager::LAST_CLAIM_DATE_KEY, ""), "2026-05-05");
  EXPECT_TRUE(t.log().contains("每日奖励已重置 - 2026-05-05"));
}

}  // namespace
}  // namespace dogsim::test
