#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/window_app.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "support/temp_dir.h"

namespace dogsim::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "DOGSIM_WINDOW_PLAY_CHILD";

bool HasTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

/// Presses or releases keys on the X server the window runs on, as a keyboard would.
void Keys(const std::string& command) { std::system(("xdotool " + command + " >/dev/null 2>&1").c_str()); }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window's half: this test binary again, inside a private X server,
// plays the park in a real window and types on the X keyboard.
TEST(WindowPlayChild, WHeldThenSpaceRunsAndJumpsTheDogInThePark) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs inside WindowPlay's X server only";
  TempDir data;
  AppOptions options;
  options.scene = "TestPark";
  options.dataDir = data.path();
  // Steps by the game's own clock, so a slow machine only takes more frames.
  enum class Step { Settle, Running, Jumped, Done };
  Step step = Step::Settle;
  Vector3 start;
  float forward = 0.0f;
  float highest = 0.0f;
  double jumpedAt = 0.0;
  const int code = runWindowed(
      options, [&step] { return step == Step::Done; },
      [&](Engine& engine) {
        const Player* dog = Player::Instance.get();
        if (dog == nullptr) return;
        const double now = engine.time().time;
        const Vector3 at = dog->transform().position();
        if (step == Step::Settle && now > 0.7) {
          Keys("search --sync --name dogsim windowfocus");
          start = at;
          Keys("keydown w");
          step = Step::Running;
        } else if (step == Step::Running && now > 1.8) {
          Keys("keydown space");
          Keys("keyup space");
          jumpedAt = now;
          step = Step::Jumped;
        } else if (step == Step::Jumped) {
          highest = std::max(highest, at.y - start.y);
          if (now > jumpedAt + 1.5) {
            forward = at.z - start.z;
            Keys("keyup w");
            step = Step::Done;
          }
        }
      });
  EXPECT_EQ(code, 0);
  EXPECT_GT(forward, 5.0f) << "W drives the dog forwards";
  EXPECT_GT(highest, 0.5f) << "Space makes it leave the ground";
}

TEST(WindowPlay, KeysTypedOnTheXKeyboardDriveTheDogInTheParkWindow) {
  if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "this is the child run";
  if (!HasTool("xvfb-run") || !HasTool("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  TempDir folder;
  const fs::path log = folder.path() / "child.log";
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::string firstDisplay = std::to_string(100 + (getpid() + 400) % 800);
  // The GL driver frees its memory only as the process ends, which the leak checker would report.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                              kChildVariable + "=1 xvfb-run -a -n " + firstDisplay +
                              " -s '-screen 0 1280x720x24' '" + self.string() +
                              "' --gtest_filter=WindowPlayChild.* >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = ReadAll(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
}  // namespace dogsim::test
