/*
 * Exercises the achievement panel in three settings: a bare scene with no templates, a scene whose
 * ready-made panel lacks its list, and the loaded home screen. Progress comes from stored counters
 * or raised game events; the panel is then opened, and its rows are read and clicked through the
 * names of active objects. Rewards are measured as the change in the stored coin balance, so the
 * starting amount does not matter. The scene objects and at least one frame have to come before
 * the panel is opened.
 */
#include "progression/achievement_ui.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/achievement_manager.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

// The named child must exist and carry a Text, because the lookup result is dereferenced without a
// check.
std::string TextUnder(std::string_view row, std::string_view child) {
  return PanelLookup::FindChild<Text>(UiDriver::findActive(row), child)->text();
}

/// A bare scene: a canvas, the manager and the panel component, no templates.
class AchievementPanelFallback : public ::testing::Test {
 protected:
  AchievementPanelFallback() {
    rig.initialize();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    GameObject::create("AchievementManager")->addComponent<AchievementManager>();
    ui = GameObject::create("AchievementUI", &canvas->transform())->addComponent<AchievementUI>();
    t.frames(1);
  }

  // Members are built in this order and destroyed in reverse. The rig and the driver are
  // constructed from the engine, so it has to stay first.
  TestEngine t;
  AdServicesRig rig{t};
  AchievementUI* ui = nullptr;
  UiDriver driver{t.engine()};
};

TEST_F(AchievementPanelFallback, TheFirstOpeningBuildsNineRowsAndLaterOnesReuseThem) {
  // The value 73 lies between two targets, so one counter covers both displays: row 1 is capped at
  // 50/50 while row 2 reads 73/200. It is written straight to storage with no event raised, and
  // the total still reads 0/9 although row 1 has reached its target.
  PlayerPrefsKey::SetAchProgress("Ach_AnimalKill", 73);
  ui->OpenPanel();
  GameObject* panel = ui->panelInstance.get();
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Shown("AchItem_" + std::to_string(i))) << i;
  EXPECT_EQ(TextUnder("AchItem_1", "ProgressText"), "50/50") << "a counter above the target shows the target";
  EXPECT_EQ(TextUnder("AchItem_2", "ProgressText"), "73/200");
  EXPECT_EQ(TextUnder("AchItem_8", "RewardText"), "+1000 Coins");
  EXPECT_EQ(TextUnder("AchievementPanel", "TotalProgress"), "Progress: 0/9 Completed");
  ASSERT_TRUE(driver.click("CloseButton"));
  EXPECT_FALSE(ui->isOpen());
  ui->TogglePanel();
  EXPECT_EQ(ui->panelInstance.get(), panel);
  EXPECT_TRUE(ui->isOpen());
}

TEST_F(AchievementPanelFallback, TheDoubleButtonWaitsForAVideo) {
  // One completed quest is enough to make a single achievement claimable, so the claim button
  // appears without any stored setup.
  GameEvents::OnQuestCompleted.raise();
  ui->OpenPanel();
  EXPECT_TRUE(Shown("ClaimBtn"));
  EXPECT_FALSE(Shown("ClaimDoubleBtn"));
  rig.loadRewarded();
  // Between the two checks of the double button only the loaded video and this refresh differ.
  ui->RefreshUI();
  EXPECT_TRUE(Shown("ClaimDoubleBtn"));
  const int before = PlayerPrefsKey::GetGameCoins();
  ASSERT_TRUE(driver.click("ClaimBtn"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 50);
  ui->RefreshUI();
  // The search covers the whole screen, so this also proves that the quest event left no second
  // claimable row.
  EXPECT_FALSE(Shown("ClaimBtn"));
  EXPECT_TRUE(Shown("ClaimedIcon"));
  EXPECT_EQ(TextUnder("AchievementPanel", "TotalProgress"), "Progress: 1/9 Completed");
}

TEST(AchievementPanelInScene, APanelWithoutItsListCanStillBeClosed) {
  TestEngine t;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  GameObject* panel = GameObject::create("AchievementPanel", &canvas->transform());
  RectTransform::of(*panel).setSizeDelta({400.0f, 400.0f});
  GameObject* close = GameObject::create("CloseButton", &panel->transform());
  RectTransform::of(*close).setSizeDelta({100.0f, 100.0f});
  close->addComponent<Image>();
  close->addComponent<Button>();
  // The panel is switched off before the component exists, so the component has to find an
  // inactive object by itself. Opening must adopt this very object rather than build another.
  panel->setActive(false);
  auto* ui = GameObject::create("AchievementUI", &canvas->transform())->addComponent<AchievementUI>();
  t.frames(1);
  ui->OpenPanel();
  EXPECT_EQ(ui->panelInstance.get(), panel);
  UiDriver driver(t.engine());
  ASSERT_TRUE(driver.click("CloseButton"));
  EXPECT_FALSE(ui->isOpen());
  EXPECT_FALSE(panel->activeSelf());
}

TEST(AchievementPanelOnTheHomeScreen, TheTrophiesButtonOpensTheTemplatePanel) {
  TestEngine t;
  AdServicesRig rig(t);
  rig.initialize();
  registerContent(t.engine());
  t.engine().scenes().loadScene("GameScene");
  t.frames(2);
  GameEvents::OnQuestCompleted.raise();
  UiDriver driver(t.engine());
  ASSERT_TRUE(driver.click("AchievementEntryBtn"));
  ASSERT_TRUE(Shown("AchievementPanel"));
  EXPECT_EQ(TextUnder("AchItem_8", "Name"), "Legend");
  const int before = PlayerPrefsKey::GetGameCoins();
  // Every row may hold a button of this name, so it is looked up inside row 0 and pressed at its
  // centre instead of by name.
  GameObject* claim = PanelLookup::FindDeep(UiDriver::findActive("AchItem_0"), "ClaimBtn");
  ASSERT_NE(claim, nullptr);
  EXPECT_NE(driver.clickAt(UiDriver::centreOf(*claim)), nullptr);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 50);
  driver.clickAt({20.0f, 20.0f});
  EXPECT_FALSE(Shown("AchievementPanel")) << "a press beside the panel closes it";
}

}  // namespace
}  // namespace dogsim::test
