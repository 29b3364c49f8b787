/*
 * Runs the loading screen on a test engine, first as the launch shows it and then as a later trip
 * shows it. The fixture loads the screen and steps a single frame, so a test starts from what the
 * player sees first. Both tests then wait for the home scene, which proves that the screen moves
 * on by itself.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

class LoadingFlow : public ::testing::Test {
 protected:
  LoadingFlow() {
    t.engine().setScreenSize({1280.0f, 720.0f});
    registerContent(t.engine());
    SceneManager::LoadScene("LoadScreen");
    // Exactly one frame: the first test checks which pieces are visible on it.
    t.frames(1);
  }

  static bool shown(const char* name) { return test::UiDriver::findActive(name) != nullptr; }
  bool runUntilScene(const char* name) {
    // Gives up after 300 frames, so a screen that hangs fails the test instead of blocking it.
    for (int frame = 0; frame < 300 && SceneManager::activeSceneName() != name; ++frame) t.frames(1);
    return SceneManager::activeSceneName() == name;
  }

  test::TestEngine t;
};

TEST_F(LoadingFlow, TheLaunchShowsTheLoadingScreenAtOnceThenGoesHome) {
  ASSERT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  for (const char* piece : {"Sky", "Title", "Paw", "LoadingProgressBar", "Tip", "AdsTipsPanel"}) {
    EXPECT_TRUE(shown(piece)) << piece << " on the first frame";
  }
  EXPECT_FALSE(shown("LoadingObjPanel"));
  EXPECT_FALSE(shown("Fader"));
  t.frames(1);
  Rect title = RectTransform::of(*test::UiDriver::findActive("TitleBar")).screenRect();
  // The margin of 48 is scaled from a height of 1080 to one of 720: 48 * 720 / 1080 = 32 pixels,
  // give or take one.
  EXPECT_NEAR(720.0f - title.yMax(), 48.0f * 720.0f / 1080.0f, 1.0f) << "the title keeps the safe margin";

  auto* bar = test::UiDriver::findActive("LoadingProgressBar")->getComponent<Slider>();
  float before = bar->value();
  t.frames(10);
  EXPECT_GT(bar->value(), before) << "the bar shows the progress";
  ASSERT_TRUE(runUntilScene("GameScene"));
}

TEST_F(LoadingFlow, ALaterTripShowsTheLoadingPanelInsteadOfTheAdNotice) {
  ASSERT_TRUE(runUntilScene("GameScene"));
  PlayerPrefsKey::_sceneToLoad = "GameScene";
  SceneManager::LoadScene("LoadScreen");
  t.frames(2);
  ASSERT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_TRUE(shown("LoadingObjPanel"));
  EXPECT_FALSE(shown("AdsTipsPanel"));
  ASSERT_TRUE(runUntilScene("GameScene"));
}

}  // namespace
}  // namespace dogsim
