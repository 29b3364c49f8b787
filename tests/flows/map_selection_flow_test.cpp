/*
 * Buys a map with stored coins and plays it, following the trip from the home scene through map
 * selection and the loading screen to the map itself.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

TEST(MapSelectionFlow, FromHomeABoughtMapIsPlayedThroughTheLoadingScreen) {
  TestEngine t;
  AdServicesRig rig{t};
  rig.initialize();
  registerContent(t.engine());
  UiDriver ui{t.engine()};
  PlayerPrefs::setInt("GameCoins", 900);
  t.engine().scenes().loadScene("GameScene");
  t.frames(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "GameScene");
  t.engine().scenes().loadScene("SelectScene");
  t.frames(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "SelectScene");
  ASSERT_TRUE(ui.click("ToRight"));
  t.seconds(1.0f);
  ASSERT_TRUE(ui.click("UnlockBtn"));
  // The purchase takes 800 of the 900 coins set above.
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 100);
  ASSERT_TRUE(ui.click("PlayBtn"));
  // A single frame is enough to enter the loading screen; a longer wait could miss it, as it moves
  // on by itself.
  t.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "Lakeside");
  t.seconds(3.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Lakeside");
}

}  // namespace
}  // namespace dogsim::test
