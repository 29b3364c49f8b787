/*
 * Starts the whole game in a temporary folder and plays a newcomer's first visit: the home music,
 * the daily check-in, a locked dog tried for a video ad, then the move to map selection. The waits
 * poll a condition and step the engine one frame between polls. Where an ad may come first, the
 * same poll closes it once it is finished, so the test need not know when one will appear.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "core/player_prefs_key.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "screens/audio_manager.h"
#include "screens/game_scene_ui.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

/// The whole game headless with the local test ads, played through its buttons.
class NewcomerOnTheHomeScreen : public ::testing::Test {
 protected:
  static std::unique_ptr<Engine> launch(const test::TempDir& folder) {
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.path();
    options.seed = 1;
    return createGameEngine(options, true);
  }

  // Member initialisers run before this body, so the engine is already launched when the echo goes
  // off.
  NewcomerOnTheHomeScreen() { Log::setEcho(false); }

  const std::string& scene() { return engine->scenes().activeScene().name(); }
  static bool shown(std::string_view name) { return test::UiDriver::findActive(name) != nullptr; }

  // The limit is game time, not wall time. The condition is tested before each step and once more
  // after the last, so a change made by the final step still counts.
  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      if (done()) return true;
      engine->step(1.0f / 60.0f);
    }
    return done();
  }

  /// Closes a test ad once it has run its course: its countdown done, a video's reward earned.
  void closeFinishedAd() {
    // A new ad sets its countdown going on its first frame.
    framesOnAd = shown("TestAdFullscreen") ? framesOnAd + 1 : 0;
    // The count falls back to 0 whenever no ad shows, so the first two polls of a new ad are
    // skipped. Its label could still be empty then and pass for a finished countdown.
    if (framesOnAd < 3) return;
    GameObject* countdown = test::UiDriver::findActive("TestAdCountdown");
    const Text* label = countdown != nullptr ? countdown->getComponentInChildren<Text>() : nullptr;
    if (label != nullptr && (label->text().empty() || label->text() == "Reward earned"))
      ui.click("TestAdClose");
  }

  /// Waits for the named control, watching any test ad that comes first to its end.
  bool reach(std::string_view name, float seconds = 40.0f) {
    // A control that is active beneath a full-screen ad does not count as reached until that ad is
    // gone.
    return runUntil(
        [&] {
          closeFinishedAd();
          return shown(name) && !shown("TestAdFullscreen");
        },
        seconds);
  }

  test::TempDir dir;
  // Declaration order matters: the engine needs the folder's path and the driver needs the engine.
  // Destruction runs the other way, so the folder outlives the engine using it.
  std::unique_ptr<Engine> engine = launch(dir);
  int framesOnAd = 0;
  test::UiDriver ui{*engine};
};

TEST_F(NewcomerOnTheHomeScreen, TriesADogAndTakesItToMapSelection) {
  ASSERT_TRUE(runUntil([&] { return scene() == "GameScene" && GameSceneUI::main; }, 20.0f));
  engine->runFrames(2);
  ASSERT_NE(AudioManager::main.get(), nullptr);
  ASSERT_NE(MusicFor("Home"), nullptr);
  EXPECT_EQ(AudioManager::main->backgroundSource->clip, MusicFor("Home"));
  ASSERT_TRUE(reach("DailyCheckInPanel", 5.0f)) << "a newcomer's first check-in waits";
  ASSERT_TRUE(ui.click("CloseButton"));
  ASSERT_TRUE(reach("StartBtn"));
  ASSERT_TRUE(ui.click("StartBtn"));
  ASSERT_TRUE(reach("BackBtn"));
  ASSERT_TRUE(runUntil(
      [&] {
        ui.click("RightBtn");
        return shown("TryItBtn");
      },
      40.0f))
      << "a video to try a locked dog comes ready";
  // Read before the click, to be compared later with the dog number the game stores.
  const int tried = GameSceneUI::main->currentDog;
  ASSERT_TRUE(ui.click("TryItBtn"));
  ASSERT_TRUE(reach("SelectBtn")) << "the video was watched to its end";
  ASSERT_TRUE(ui.click("SelectBtn"));
  ASSERT_TRUE(reach("PlayBtn"));
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", 0), tried);
  // The tried dog becomes the current one while its own stored state still reads 0.
  EXPECT_EQ(PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(tried), 0), 0);
  ASSERT_TRUE(ui.click("PlayBtn"));
  EXPECT_TRUE(runUntil(
      [&] {
        closeFinishedAd();
        return scene() == "SelectScene";
      },
      40.0f));
}

}  // namespace
}  // namespace dogsim
