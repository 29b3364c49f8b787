/*
 * Checks that a loaded map offers the daily challenge and screenshot buttons, and that the red dot
 * on the challenges follows unclaimed rewards. The dot is refreshed on a timer and not by events,
 * so the test changes the challenge state first and then lets game time pass before looking again.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/scene_manager.h"
#include "progression/daily_challenge_manager.h"
#include "progression/screenshot_manager.h"
#include "screens/explore_ui.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

TEST(HudGrowth, AMapOffersTheChallengesWithTheirRedDotAndTheCamera) {
  TestEngine t;
  AdServicesRig rig(t);
  rig.initialize();
  // Only the first challenge is one step from its target, so a single kill leaves exactly one
  // reward to claim.
  ChallengeSet set{ChallengeData{0, 3, 2, 50, false}, ChallengeData{1, 3, 0, 30, false},
                   ChallengeData{5, 3, 0, 40, false}};
  PlayerPrefsKey::DC_Date(Clock::localDate());
  PlayerPrefsKey::DC_Data(ChallengeSetText::Write(set));
  registerContent(t.engine());
  t.engine().scenes().loadScene("TestPark");
  t.frames(3);
  ASSERT_NE(ExploreUI::main.get(), nullptr);
  ASSERT_TRUE(Shown("DailyChallengeEntryBtn"));
  ASSERT_TRUE(Shown("ScreenshotEntryBtn"));
  ASSERT_NE(ScreenshotManager::Instance.get(), nullptr);
  GameEvents::OnAnimalKilled.raise();
  // The challenge is already complete at 3 of 3, yet the dot stays hidden because no refresh has
  // run so far.
  EXPECT_FALSE(Shown("DailyChallengeRedDot"));
  t.seconds(2.1f);
  EXPECT_TRUE(Shown("DailyChallengeRedDot")) << "the first refresh comes two seconds in";
  UiDriver ui(t.engine());
  ASSERT_TRUE(ui.click("DailyChallengeEntryBtn"));
  EXPECT_TRUE(Shown("DailyChallengePanel"));
  // Claiming directly through the manager removes the only open reward. The wait that follows
  // gives the timer time to come round and hide the dot.
  DailyChallengeManager::Instance->ClaimReward(0);
  t.seconds(5.1f);
  EXPECT_FALSE(Shown("DailyChallengeRedDot"));
}

}  // namespace
}  // namespace dogsim::test
