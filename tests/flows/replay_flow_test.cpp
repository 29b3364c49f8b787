/*
 * Records a visit to the home screen made with a scripted mouse and checks how replaying it turns
 * out. The fixture makes a new recording for each test; the tests then replay it as it is, without
 * its clicks, cut short, or spoiled in several ways. The exit codes are the contract: 0 for a
 * replay that ends well, 1 for one that ends in another state, and 2 for a file that is refused.
 * Spoiled copies go to a second file, so the good recording stays as it was.
 */
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "app/replay_command.h"
#include "core/saved_key_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_file.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/scripted_input_device.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A recorded run of the game as the command line makes it (--record), with
/// a scripted mouse standing in for the player.
class RecordedRun {
 public:
  RecordedRun(const fs::path& folder, const fs::path& file) {
    options.headless = true;
    options.dataDir = folder;
    options.record = file;
    options.seed = 7;
    engine = createGameEngine(options, true);
    // The input system owns the device. The pointer kept here is borrowed and is good only while
    // the engine lives.
    mouse = &engine->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
    startRecording(options, *engine, false, recorder);
  }

  void frames(int count) {
    // Steps go through the recorder and not straight to the engine, so that these frames land in
    // the recording.
    for (int i = 0; i < count; ++i) recorder->step(kStep);
  }
  /// Frames until the home scene is up and its care manager started.
  bool reachHome() {
    for (int i = 0; i < 600 && SceneManager::activeSceneName() != "GameScene"; ++i) frames(1);
    frames(2);
    return SceneManager::activeSceneName() == "GameScene";
  }
  /// Clicks the named button with the mouse, as a player does.
  bool click(std::string_view name) {
    GameObject* button = test::UiDriver::findActive(name);
    if (button == nullptr) return false;
    // The press is aimed at the button's centre on the screen, so it travels through the input
    // devices and is recorded; a click made directly on the button would leave no input to replay.
    const Vector2 at = test::UiDriver::centreOf(*button);
    mouse->pointerMove(at);
    mouse->pointerDown(at);
    mouse->pointerUp(at);
    // Move, press and release are all queued before this one frame, which carries the whole click.
    frames(1);
    return true;
  }
  void finish() {
    // The engine quits first, so the recorder closes its file after the game's own shutdown.
    engine->quit();
    recorder->finish();
  }

  AppOptions options;
  std::unique_ptr<Engine> engine;
  ScriptedInputDevice* mouse = nullptr;
  // Declared after the engine, so it is destroyed before the engine it was given.
  std::unique_ptr<ReplayRecorder> recorder;
};

// Returns the exit code of the replay command, run inside this process.
int replay(const fs::path& file) {
  AppOptions options;
  options.replay = file;
  return runReplay(options);
}

class ReplayFlow : public ::testing::Test {
 protected:
  // The checks here are EXPECTs because GoogleTest's ASSERT macros return from the function, which
  // a constructor does not allow. The run is local, so it is over and its file complete before a
  // test body starts.
  ReplayFlow() {
    RecordedRun run(data.path(), recording());
    EXPECT_TRUE(run.recorder);
    EXPECT_TRUE(run.reachHome());
    run.frames(120);
    // The day's check-in opens by itself; the player closes it first.
    EXPECT_NE(test::UiDriver::findActive("DailyCheckInPanel"), nullptr);
    EXPECT_TRUE(run.click("CloseButton"));
    // A click reports true once the button was found and pressed, so whether the panel really
    // closed is checked by itself.
    EXPECT_EQ(test::UiDriver::findActive("DailyCheckInPanel"), nullptr);
    EXPECT_TRUE(run.click("PetCareHUD"));
    EXPECT_TRUE(run.click("FreeFeedBtn"));
    EXPECT_TRUE(run.click("FreeRestBtn"));
    run.frames(600);
    run.finish();
  }

  fs::path recording() const { return files.path() / "home.jsonl"; }
  fs::path altered() const { return files.path() / "altered.jsonl"; }
  ReplayReading read(const fs::path& file) const {
    return ReplayFile::read(contentOf(file), SavedKeyCatalogue::rules());
  }

  test::TempDir data;
  test::TempDir files;
};

TEST_F(ReplayFlow, AHomeVisitWithCareActionsReplaysToTheSameStoredStateTwice) {
  const ReplayReading reading = read(recording());
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  ASSERT_TRUE(reading.recording.end);
  EXPECT_EQ(reading.recording.start.seed, 7u);
  EXPECT_EQ(reading.recording.start.startScene, kFirstScene);
  EXPECT_FALSE(reading.recording.end->at("PetCare_FeedCooldown") == KeyValueStore::Value(std::string()))
      << "the recorded feed is in the end state";
  EXPECT_TRUE(reading.recording.end->contains("PetCare_SleepCooldown"));

  EXPECT_EQ(replay(recording()), 0);
  EXPECT_EQ(replay(recording()), 0);
  // Played once more without the command, so that a difference is named in the failure message and
  // not reduced to an exit code.
  const ReplayResult result = playReplay(reading.recording);
  EXPECT_EQ(firstDifference(*reading.recording.end, result.end), "");
}

TEST_F(ReplayFlow, AReplayWithoutTheClicksEndsInAnotherState) {
  // The pattern is greedy and runs to the last double bracket on the line, so a frame with several
  // events loses them all. A frame whose list is already empty does not match and stays as it is.
  const std::regex inputs(R"("events":\[\[.*\]\])");
  std::istringstream lines(contentOf(recording()));
  std::string withoutClicks;
  for (std::string line; std::getline(lines, line);) {
    // Frame lines are the ones with a "dt". The start line and the recorded end state pass through
    // unchanged, so the replay is still measured against the run that had the clicks.
    if (line.find("\"dt\"") != std::string::npos) line = std::regex_replace(line, inputs, R"("events":[])");
    withoutClicks += line + "\n";
  }
  writeFile(altered(), withoutClicks);
  EXPECT_EQ(replay(altered()), 1);
  const ReplayReading reading = read(altered());
  ASSERT_TRUE(reading.accepted());
  const ReplayResult result = playReplay(reading.recording);
  EXPECT_NE(firstDifference(*reading.recording.end, result.end), "");
}

TEST_F(ReplayFlow, ARecordingCutShortByAKillStillPlaysItsWholeFrames) {
  const std::string text = contentOf(recording());
  const std::size_t endLine = text.rfind("{\"end\"");
  // Drops the end line and the 30 characters before it, so the text breaks off among the frames as
  // it would if the program died while writing.
  writeFile(altered(), text.substr(0, endLine - 30));
  const ReplayReading reading = read(altered());
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  EXPECT_FALSE(reading.recording.end);
  // With no end state in the file there is nothing to differ from, so playing the whole frames
  // through counts as success.
  EXPECT_EQ(replay(altered()), 0);
}

TEST_F(ReplayFlow, ABadReplayFileIsRefusedWithItsReason) {
  const std::string text = contentOf(recording());
  // The real first line with its newline. Most cases add one bad frame to it or alter one field,
  // so that the named fault is what gets the file refused.
  const std::string start = text.substr(0, text.find('\n') + 1);
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The reason is a piece of the expected message, not all of it. Frames are counted from 1 in
  // those messages. The value 1e40 is a valid number in the text but lies beyond the largest
  // float, about 3.4e38.
  const Case cases[] = {
      {"junk", "not a replay\n", "not a replay file"},
      {"a save file",
       R"({"format":"dogsim-save","version":1,"keys":[])"
       "\n",
       "not a replay file"},
      {"newer version",
       std::regex_replace(start, std::regex(R"("version":1,"window")"), R"("version":9,"window")"),
       "format version"},
      {"unknown scene", std::regex_replace(start, std::regex("LoadScreen"), "NoSuchScene"), "NoSuchScene"},
      {"a step of zero",
       start + R"({"dt":0,"events":[]})"
               "\n",
       "frame 1 has no step"},
      {"a step too long",
       start + R"({"dt":5,"events":[]})"
               "\n",
       "frame 1 has no step"},
      {"an unknown input",
       start + R"({"dt":0.02,"events":[[99,2,0,1,1]]})"
               "\n",
       "frame 1 has an input"},
      {"an input beyond a float",
       start + R"({"dt":0.02,"events":[[5,2,0,1e40,1]]})"
               "\n",
       "has an input"},
      {"a screen of no size",
       start + R"({"dt":0.02,"screen":[0,720],"events":[]})"
               "\n",
       "screen size"},
      {"frames after the end",
       text + R"({"dt":0.02,"events":[]})"
              "\n",
       "after its end"},
      {"an unknown stored key",
       std::regex_replace(start, std::regex(R"("keys":\[\])"),
                          R"("keys":[{"key":"Gold","type":"int","value":1}])"),
       "'Gold'"},
  };
  for (const Case& c : cases) {
    writeFile(altered(), c.text);
    // The capture is opened and closed within each pass, so a message from one case cannot satisfy
    // the next.
    testing::internal::CaptureStderr();
    EXPECT_EQ(replay(altered()), 2) << c.name;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
  }
}

}  // namespace
}  // namespace dogsim
