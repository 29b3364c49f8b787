/*
 * Pauses the town from its HUD and leaves for the home screen, checking the time scale at both
 * ends. It waits for the scene by running single frames, up to 600 of them.
 */
#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "screens/explore_ui.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

TEST(HudPauseFlow, OnTownPauseThenHomeReachesTheHomeScreen) {
  test::TempDir dir;
  AppOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  options.scene = "Town";
  auto engine = createGameEngine(options, true);
  engine->runFrames(5);
  ASSERT_EQ(SceneManager::activeSceneName(), "Town");
  test::UiDriver ui(*engine);
  ASSERT_TRUE(ui.click("PauseButton"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(ui.click("HomeBtn"));
  // An interstitial may come first; the local test ads close theirs by a button.
  for (int frame = 0; frame < 600 && SceneManager::activeSceneName() != "GameScene"; ++frame) {
    engine->runFrames(1);
  }
  EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
  // The pause set the scale to 0, and a scale left there would hold up scaled time in the home
  // scene too.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace dogsim
