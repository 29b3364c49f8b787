/*
 * Tests how the check-in panel draws the seven-day ladder and how it follows a claim. One test
 * builds the manager and panel in a bare scene and claims normally; the other uses the home screen
 * and claims through a rewarded video. Both store a claim of day 2 dated yesterday against a
 * pinned clock, compare all seven tiles before and after the claim, and check the coins paid.
 */
#include "progression/daily_check_in_ui.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/daily_check_in_manager.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

// A missing child and a hidden one both give false, so a negative result alone does not prove that
// the child exists.
bool ShownUnder(std::string_view tile, std::string_view child) {
  GameObject* object = PanelLookup::FindDeep(UiDriver::findActive(tile), child);
  return object != nullptr && object->activeInHierarchy();
}

std::string TextUnder(std::string_view parent, std::string_view child) {
  return PanelLookup::FindChild<Text>(UiDriver::findActive(parent), child)->text();
}

/// Claimed day 2 yesterday, so today is day 3.
void StoreDayTwoYesterday() {
  PlayerPrefsKey::CheckIn_LastDate("2026-03-09");
  PlayerPrefsKey::CheckIn_CurrentDay(2);
  PlayerPrefsKey::CheckIn_TodayClaimed(1);
}

// Tiles are numbered from 0 and days from 1, so DayItem_2 is day 3. Earlier days carry a check
// mark and later ones a lock. Day 3 itself glows until it is claimed and then takes the check mark
// instead.
void ExpectDayThreeTiles(bool claimed) {
  for (int i = 0; i < 7; ++i) {
    const std::string tile = "DayItem_" + std::to_string(i);
    const int day = i + 1;
    EXPECT_EQ(ShownUnder(tile, "CheckMark"), day < 3 || (day == 3 && claimed)) << tile;
    EXPECT_EQ(ShownUnder(tile, "TodayGlow"), day == 3 && !claimed) << tile;
    EXPECT_EQ(ShownUnder(tile, "LockIcon"), day > 3) << tile;
  }
}

TEST(CheckInPanelFallback, DayThreeShowsTheLadderAndAClaimMarksIt) {
  TestEngine t;
  AdServicesRig rig(t);
  rig.initialize();
  // The clock has to be set before the manager starts, since the stored date counts as yesterday
  // only relative to 10 March.
  t.clock().setUtc({2026, 3, 10, 12, 0, 0});
  StoreDayTwoYesterday();
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  GameObject::create("DailyCheckInManager")->addComponent<DailyCheckInManager>();
  auto* ui = GameObject::create("DailyCheckInUI", &canvas->transform())->addComponent<DailyCheckInUI>();
  t.frames(1);
  ui->OpenPanel();
  ExpectDayThreeTiles(false);
  EXPECT_EQ(TextUnder("DailyCheckInPanel", "StreakInfo"), "Day 3 of 7 - Claim your reward!");
  EXPECT_EQ(TextUnder("DayItem_6", "RewardAmount"), "500");
  EXPECT_FALSE(UiDriver::findActive("ClaimDoubleBtn")) << "no video ready";
  // Index 3 is day 4, a day not yet reached, whose reward text is drawn faded.
  EXPECT_FLOAT_EQ(ui->rewardAmounts[3]->color().a, 0.4f);
  const int before = PlayerPrefsKey::GetGameCoins();
  UiDriver driver(t.engine());
  ASSERT_TRUE(driver.click("ClaimBtn"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 150);
  // The test does not refresh the panel after the click, so the tiles must have followed the claim
  // on their own.
  ExpectDayThreeTiles(true);
  EXPECT_FALSE(UiDriver::findActive("ClaimBtn"));
  EXPECT_EQ(TextUnder("DailyCheckInPanel", "StreakInfo"), "Today's reward claimed! Come back tomorrow.");
}

TEST(CheckInPanelOnTheHomeScreen, TheDoubledClaimRefreshesThroughTheManager) {
  TestEngine t;
  AdServicesRig rig(t);
  // A video must be ready for the doubled claim button to be offered; the other test shows it
  // hidden without one.
  rig.readyAll();
  t.clock().setUtc({2026, 3, 10, 12, 0, 0});
  StoreDayTwoYesterday();
  registerContent(t.engine());
  t.engine().scenes().loadScene("GameScene");
  t.frames(2);
  UiDriver driver(t.engine());
  ASSERT_TRUE(driver.click("DailyCheckInButton"));
  ExpectDayThreeTiles(false);
  const int before = PlayerPrefsKey::GetGameCoins();
  ASSERT_TRUE(driver.click("ClaimDoubleBtn"));
  // The reward is reported before the close, as for a video watched to its end. Day 3 pays 150, so
  // the doubled claim brings 300.
  rig.ads().lastRewarded()->reward();
  rig.ads().lastRewarded()->close();
  t.frames(2);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 300);
  ExpectDayThreeTiles(true);
}

}  // namespace
}  // namespace dogsim::test
