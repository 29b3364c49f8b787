#include <gtest/gtest.h>

#include "content/houseads/house_ad_objects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/services/recording_url_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/houseads/more_game.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

TEST(MoreGamePickTest, EachSlotComesFromItsThirdOfTheList) {
  TestEngine t;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Random::initState(seed);
    const std::vector<int> nine = MoreGame::PickApps(9);
    ASSERT_EQ(nine.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_GE(nine[slot], slot * 3) << "seed " << seed;
      EXPECT_LT(nine[slot], slot * 3 + 3) << "seed " << seed;
    }
    const std::vector<int> two = MoreGame::PickApps(2);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 0);
    EXPECT_TRUE(two[2] == 0 || two[2] == 1);
  }
  EXPECT_EQ(MoreGame::PickApps(0), (std::vector<int>{0, 0, 0}));
}

/// The more-games panel as the scenes make it, with the ad manager beside it.
class MoreGamesPanelTest : public ::testing::Test {
 protected:
  MoreGamesPanelTest() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
    canvas->addComponent<CanvasScaler>();
    panel = &buildMoreGamesPanel(canvas->transform());
    ads.readyAll();
  }
  MoreGame& slots() { return *panel->getComponentInChildren<MoreGame>(true); }
  void open() {
    panel->setActive(true);
    t.frames(1);
  }

  TestEngine t;
  RecordingUrlOpener& opener = static_cast<RecordingUrlOpener&>(
      t.engine().installModule<UrlOpener>(std::make_unique<RecordingUrlOpener>()));
  AdServicesRig ads{t};
  UiDriver ui{t.engine()};
  GameObject* panel = nullptr;
};

TEST_F(MoreGamesPanelTest, TheThreeSlotsShowTheirAppsAndOpenTheirStorePages) {
  open();
  MoreGame& more = slots();
  ASSERT_EQ(more.currentApp.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    const AppInfo& app =
        more.applist[static_cast<std::size_t>(more.currentApp[static_cast<std::size_t>(slot)])];
    EXPECT_EQ(more.iconTitle[static_cast<std::size_t>(slot)]->text(), app.app_name);
    EXPECT_EQ(more.iconImage[static_cast<std::size_t>(slot)]->sprite(), app.app_icon);
  }
  ASSERT_TRUE(ui.click("Slot1Icon"));
  const AppInfo& second = more.applist[static_cast<std::size_t>(more.currentApp[1])];
  EXPECT_EQ(opener.opened(), Lines{"market://details?id=" + second.app_identi});
  more.ClickMoreApp(3);
  more.ClickMoreApp(-1);
  EXPECT_EQ(opener.opened().size(), 1u);
  EXPECT_TRUE(t.log().contains("MoreGame: no app in slot 3"));
}

TEST_F(MoreGamesPanelTest, AppButtonsOpenTheStoreWebPageAndCloseAsksForTheBottomBanner) {
  open();
  ASSERT_TRUE(ui.click("com.dogsim.horsetrails"));
  EXPECT_EQ(opener.opened(), Lines{"https://play.google.com/store/apps/details?id=com.dogsim.horsetrails"});
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(ads.manager().currentBanner, 2);
}

TEST(MoreGameEmptyListTest, AnEmptyListLeavesTheSlotsAsTheSceneMadeThem) {
  TestEngine t;
  auto* more = GameObject::create("MoreGame")->addComponent<MoreGame>();
  auto* icon = GameObject::create("Slot0Icon")->addComponent<Image>();
  more->iconImage.emplace_back(icon);
  t.frames(1);
  EXPECT_EQ(icon->sprite(), nullptr);
  EXPECT_TRUE(t.log().contains("MoreGame: no app for slot 0"));
  more->ClickMoreApp(0);
  EXPECT_TRUE(t.log().contains("MoreGame: no app in slot 0"));
}

}  // namespace
}  // namespace dogsim::test
