/*
 * Tests the daily challenge panel on the home screen and inside a map. On the home screen a nearly
 * finished set is stored first, the scene loads it, and events raised while the panel is open must
 * make its rows claimable. The map test builds the panel by hand under the explore screen and
 * looks only at the ad banner, which the panel handles the opposite way there: it shows on opening
 * and goes on closing.
 */
#include "progression/daily_challenge_ui.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "progression/daily_challenge_manager.h"
#include "screens/explore_ui.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

std::string TextUnder(std::string_view parent, std::string_view child) {
  return PanelLookup::FindChild<Text>(UiDriver::findActive(parent), child)->text();
}

/// Today's set made of kinds 0, 1 and 5 (animals, bones, care), each one
/// short of a target of 3.
void StoreNearlyDone() {
  // The three rewards differ, so a row showing or paying another row's amount would be noticed.
  ChallengeSet set{ChallengeData{0, 3, 2, 50, false}, ChallengeData{1, 3, 2, 30, false},
                   ChallengeData{5, 3, 2, 40, false}};
  PlayerPrefsKey::DC_Date(Clock::localDate());
  PlayerPrefsKey::DC_Data(ChallengeSetText::Write(set));
}

class ChallengePanelAtHome : public ::testing::Test {
 protected:
  // The set is stored before the scene is loaded, because the challenge manager takes it from the
  // preferences when it starts. The ads are made ready first so that a banner and a video are
  // available to the scene.
  ChallengePanelAtHome() {
    rig.readyAll();
    StoreNearlyDone();
    registerContent(t.engine());
    t.engine().scenes().loadScene("GameScene");
    t.frames(2);
  }

  TestEngine t;
  AdServicesRig rig{t};
  UiDriver ui{t.engine()};
};

TEST_F(ChallengePanelAtHome, FinishedChallengesAreClaimedFromTheirRowsUpToTheBonus) {
  ASSERT_TRUE(ui.click("DailyChallengeEntryBtn"));
  ASSERT_TRUE(Shown("DailyChallengePanel"));
  EXPECT_EQ(rig.manager().currentBanner, 0) << "the home screen's panel hides the banner";
  EXPECT_EQ(TextUnder("ChallengeItem_0", "Desc"), "Defeat 3 Wild Animals");
  EXPECT_EQ(TextUnder("ChallengeItem_0", "ProgressText"), "2/3");
  EXPECT_EQ(TextUnder("ChallengeItem_1", "RewardText"), "30 Coins");
  EXPECT_FALSE(Shown("ClaimBtn"));
  // The panel stays open during these events and is never refreshed by the test, so the buttons
  // checked next must appear through the panel's own updates.
  GameEvents::OnAnimalKilled.raise();
  GameEvents::OnBoneCollected.raise();
  GameEvents::OnCareTimeTick.raise();
  EXPECT_TRUE(Shown("ClaimDoubleBtn")) << "a video is ready";
  const int before = PlayerPrefsKey::GetGameCoins();
  for (int row = 0; row < 3; ++row) {
    // The claim buttons of all rows share one name, so each is looked up within its own row and
    // clicked by position.
    GameObject* claim =
        PanelLookup::FindDeep(UiDriver::findActive("ChallengeItem_" + std::to_string(row)), "ClaimBtn");
    ASSERT_NE(claim, nullptr);
    ui.clickAt(UiDriver::centreOf(*claim));
  }
  // The last click also pays the bonus of 100 for a full set, which gives 50 + 30 + 40 + 100 =
  // 220.
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 50 + 30 + 40 + 100);
  EXPECT_EQ(TextUnder("DailyChallengePanel", "AllProgressText"), "3/3");
  EXPECT_TRUE(Shown("CompletedIcon"));
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(Shown("DailyChallengePanel"));
  EXPECT_EQ(rig.manager().currentBanner, 2) << "back on the home screen the bottom banner returns";
}

TEST(ChallengePanelInAMap, ItBringsTheBannerAndTakesItAway) {
  TestEngine t;
  AdServicesRig rig(t);
  rig.readyAll();
  registerContent(t.engine());
  t.engine().scenes().loadScene("TestPark");
  t.frames(3);
  // The explore screen becomes the parent of the panel below, so the test has to stop here if it
  // is absent.
  ASSERT_NE(ExploreUI::main.get(), nullptr);
  auto* panel =
      GameObject::create("DailyChallengeUI", &ExploreUI::main->transform())->addComponent<DailyChallengeUI>();
  GameObject::create("DailyChallengeManager")->addComponent<DailyChallengeManager>();
  t.frames(1);
  // Starting from a hidden banner makes sure that the 2 read after opening is the panel's doing.
  rig.manager().HideBannerAds();
  panel->OpenPanel();
  EXPECT_EQ(rig.manager().currentBanner, 2);
  panel->ClosePanel();
  EXPECT_EQ(rig.manager().currentBanner, 0);
}

}  // namespace
}  // namespace dogsim::test
