/*
 * Records a minute of scripted play in the town with the real game program, then replays the
 * recording twice in fresh processes. The recording is also read in this process, to make sure it
 * holds the full run, real input and an end state; without those a matching replay would prove
 * little.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/saved_key_catalogue.h"
#include "platform/input/replay_file.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

// A minute of the fixed 1/60 s headless step: the frame count bounds each run.
constexpr int kMinuteOfFrames = 3600;

struct Finished {
  // Stays at -1 until the process has been waited for, so an unfinished run cannot pass for a
  // success.
  int exitCode = -1;
  std::string said;
};

Finished runGame(const std::vector<std::string>& arguments) {
  test::GameProcess game(arguments);
  Finished finished;
  // Output is read to its end before the wait: a child process that fills an unread pipe blocks
  // and would not exit.
  finished.said = game.readToEnd();
  finished.exitCode = game.wait();
  return finished;
}

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OutdoorReplayFlow, AMinuteOfScriptedPlayInTownReplaysToTheSameStoredStateTwice) {
  test::TempDir data;
  test::TempDir files;
  // The recording has a folder of its own, apart from the save data that the run writes.
  const fs::path recording = files.path() / "town.jsonl";
  const Finished recorded = runGame({"--headless", "--scene", "Town", "--autoplay", "--seed", "11",
                                     "--frames", std::to_string(kMinuteOfFrames), "--data-dir",
                                     data.path().string(), "--record", recording.string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.said;

  const ReplayReading reading = ReplayFile::read(contentOf(recording), SavedKeyCatalogue::rules());
  ASSERT_TRUE(reading.accepted()) << reading.refusal;
  EXPECT_EQ(reading.recording.start.startScene, "Town");
  EXPECT_EQ(reading.recording.frames.size(), static_cast<std::size_t>(kMinuteOfFrames));
  const auto withInput = std::count_if(reading.recording.frames.begin(), reading.recording.frames.end(),
                                       [](const ReplayFrame& frame) { return !frame.events.empty(); });
  EXPECT_GT(withInput, 10) << "the scripted player moved the dog";
  // The end state is optional, so it must be there before the next line looks inside it.
  ASSERT_TRUE(reading.recording.end);
  EXPECT_TRUE(reading.recording.end->contains("HungerValue")) << "a minute of care decay was stored";

  // The second pass shows that replaying left the recording usable and that the match was no
  // accident of one run.
  for (int replay = 1; replay <= 2; ++replay) {
    SCOPED_TRACE(replay);
    const Finished replayed = runGame({"--replay", recording.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.said;
    EXPECT_NE(replayed.said.find("the stored state is the recorded one"), std::string::npos) << replayed.said;
  }
}

}  // namespace
}  // namespace dogsim
