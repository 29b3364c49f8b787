#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "app/replay_command.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/media/png_codec.h"
#include "platform/render/font_library.h"
#include "platform/render/font_text_measurer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/game_process.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

namespace fs = std::filesystem;

bool hasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

/// Runs the game in a window under a private X server; returns its exit code.
int runUnderXvfb(const std::string& arguments, const fs::path& log) {
  // The GL driver frees its memory only as the process ends, which leak
  // checking of sanitizer builds would report. The sound is mixed as in a
  // real run but goes to SDL's silent driver, so tests make no noise.
  // xvfb-run -a looks for a free display from its start number on; tests run
  // side by side, so each process starts its search somewhere else.
  const std::string firstDisplay = std::to_string(100 + getpid() % 800);
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
                              firstDisplay + " -s '-screen 0 1280x720x24' " + quoted(gameBinary()) + " " +
                              arguments + " >" + quoted(log) + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct PlacedElement {
  Rect screenRect;
  Color color;
};

/// Where a named UI image of the home scene lies on a 1280 x 720 screen and
/// what colour it has: the same game run headless for the same frames.
std::optional<PlacedElement> homeSceneElement(const fs::path& dataDir, const std::string& name) {
  AppOptions options;
  options.dataDir = dataDir;
  std::unique_ptr<Engine> engine = createGameEngine(options, true);
  engine->setScreenSize({1280.0f, 720.0f});
  engine->module<UiSystem>().setTextMeasurer(
      std::make_unique<FontTextMeasurer>(std::make_shared<FontLibrary>()));
  engine->runFrames(120);
  GameObject* object = GameObject::find(name);
  const Image* image = object != nullptr ? object->getComponent<Image>() : nullptr;
  std::optional<PlacedElement> placed;
  if (image != nullptr) placed = PlacedElement{RectTransform::of(*object).screenRect(), image->color()};
  engine->quit();
  return placed;
}

/// The share of a screen rectangle's pixels (origin bottom-left) close to `color`.
float shareNear(const Texture2D& picture, Rect rect, Color color) {
  int near = 0, all = 0;
  for (int y = static_cast<int>(rect.y) + 2; y < static_cast<int>(rect.yMax()) - 2; ++y) {
    for (int x = static_cast<int>(rect.x) + 2; x < static_cast<int>(rect.xMax()) - 2; ++x) {
      const std::size_t at = (static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x) * 4u;
      const float d = std::max({std::fabs(picture.rgba[at] / 255.0f - color.r),
                                std::fabs(picture.rgba[at + 1] / 255.0f - color.g),
                                std::fabs(picture.rgba[at + 2] / 255.0f - color.b)});
      near += d < 0.08f ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

class WindowAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("window_app_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(WindowAppTest, ScreenshotOfTheHomeSceneAfter120FramesIsAFullPicture) {
  if (!hasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_TRUE(fs::exists(gameBinary())) << gameBinary();
  const fs::path shot = folder_ / "shot.png";
  const int code = runUnderXvfb(
      "--frames 120 --stats --screenshot " + quoted(shot) + " --data-dir " + quoted(folder_ / "data"),
      folder_ / "run.log");
  ASSERT_EQ(code, 0);
  TestEngine run;
  const std::optional<Texture2D> picture = PngCodec::readFile(shot);
  ASSERT_TRUE(picture.has_value());
  if (const char* keep = std::getenv("DOGSIM_TEST_PICTURES"); keep != nullptr && *keep != '\0') {
    fs::copy_file(shot, fs::path(keep) / "home_scene.png", fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(picture->width, 1280);
  EXPECT_EQ(picture->height, 720);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < picture->rgba.size(); i += 4 * 97) {
    colours.insert(picture->rgba[i] << 16 | picture->rgba[i + 1] << 8 | picture->rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u) << "the picture is nearly blank";

  // A first visit opens the day's check-in by itself; its card shows where
  // the layout puts it, in its colour, and nothing of that colour below it.
  const std::optional<PlacedElement> card = homeSceneElement(folder_ / "twin", "PanelBody");
  ASSERT_TRUE(card.has_value()) << "the home scene shows no check-in panel";
  ASSERT_GT(card->screenRect.width, 10.0f) << card->screenRect.x;
  EXPECT_GT(shareNear(*picture, card->screenRect, card->color), 0.4f);
  EXPECT_LT(shareNear(*picture, {card->screenRect.x, card->screenRect.y - 60, card->screenRect.width, 40},
                      card->color),
            0.1f);
}

TEST_F(WindowAppTest, TheFirstFrameOnScreenIsTheLoadingScreen) {
  if (!hasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_TRUE(fs::exists(gameBinary())) << gameBinary();
  const fs::path shot = folder_ / "first.png";
  ASSERT_EQ(
      runUnderXvfb("--frames 1 --screenshot " + quoted(shot) + " --data-dir " + quoted(folder_ / "data"),
                   folder_ / "run.log"),
      0);
  TestEngine run;
  const std::optional<Texture2D> picture = PngCodec::readFile(shot);
  ASSERT_TRUE(picture.has_value());
  // Its sky at the top corners and its grass along the bottom, not a black window.
  EXPECT_GT(shareNear(*picture, {0, 600, 200, 100}, Color::hex(0x8EC9F0)), 0.9f);
  EXPECT_GT(shareNear(*picture, {1080, 600, 200, 100}, Color::hex(0x8EC9F0)), 0.9f);
  EXPECT_GT(shareNear(*picture, {0, 0, 200, 40}, Color::hex(0x7CB342)), 0.9f);
}

TEST_F(WindowAppTest, StatsPrintTheFrameTimes) {
  if (!hasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path log = folder_ / "run.log";
  ASSERT_EQ(runUnderXvfb("--frames 30 --stats --data-dir " + quoted(folder_ / "data"), log), 0);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("frame time: median "), std::string::npos) << text;
  EXPECT_NE(text.find("99th percentile"), std::string::npos);
  EXPECT_NE(text.find("work per frame: median "), std::string::npos);
}

TEST_F(WindowAppTest, AWindowedRunRecordedReplaysHeadlessToTheSameStoredState) {
  if (!hasXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path recording = folder_ / "window.jsonl";
  ASSERT_EQ(
      runUnderXvfb("--frames 90 --record " + quoted(recording) + " --data-dir " + quoted(folder_ / "data"),
                   folder_ / "run.log"),
      0);
  std::ifstream in(recording);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(R"("window":true)"), std::string::npos);
  EXPECT_NE(text.find(R"("screen":[1280.0,720.0])"), std::string::npos) << "the window's size is recorded";
  AppOptions replay;
  replay.replay = recording;
  EXPECT_EQ(runReplay(replay), 0);
}

TEST_F(WindowAppTest, WithoutADisplayTheGameSaysSoAndFails) {
  const fs::path log = folder_ / "run.log";
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 " +
                              quoted(gameBinary()) + " --frames 5 --data-dir " + quoted(folder_ / "data") +
                              " >" + quoted(log) + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

}  // namespace
}  // namespace dogsim::test
