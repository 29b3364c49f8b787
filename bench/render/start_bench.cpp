#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/render_module.h"
#include "platform/render/test_display.h"
#include "platform/render/window.h"

namespace dogsim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Far more frames than the loading screen takes; a run that needs them failed.
constexpr int kMostFrames = 3000;

std::filesystem::path freshDataFolder() {
  return std::filesystem::temp_directory_path() / ("dogsim_start_bench_" + std::to_string(getpid()));
}

/// Steps until the home screen has had its first frame; false if it never came.
bool runToHomeScreen(Engine& engine) {
  for (int i = 0; i < kMostFrames; ++i) {
    engine.step(kFrame);
    if (SceneManager::activeSceneName() == "GameScene") {
      engine.step(kFrame);
      return true;
    }
  }
  return false;
}

// start, headless: from building the game's engine on a new data folder
// (store, services, content, "LoadScreen") to the home screen's first frame.
void BM_StartHeadless(benchmark::State& state) {
  AppOptions options;
  options.dataDir = freshDataFolder();
  for (auto _ : state) {
    std::filesystem::remove_all(options.dataDir);
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    if (!runToHomeScreen(*engine)) state.SkipWithError("the home screen never came");
    state.PauseTiming();
    engine->quit();
    engine.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond);

// start, windowed: the same from opening the window to the home screen's
// first frame drawn in it.
void BM_StartWindow(benchmark::State& state) {
  if (!test::TestDisplay::ensure()) {
    state.SkipWithError("no display");
    return;
  }
  AppOptions options;
  options.dataDir = freshDataFolder();
  WindowOptions windowOptions;
  windowOptions.width = 1280;
  windowOptions.height = 720;
  windowOptions.vsync = false;
  windowOptions.hidden = true;
  for (auto _ : state) {
    std::filesystem::remove_all(options.dataDir);
    std::unique_ptr<Window> window = Window::open(windowOptions);
    if (!window) {
      state.SkipWithError("the window did not open");
      break;
    }
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    engine->installModule(std::make_unique<RenderModule>(*engine, *window));
    if (!runToHomeScreen(*engine)) state.SkipWithError("the home screen never came");
    state.PauseTiming();
    engine->quit();
    engine.reset();
    window.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_StartWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
