#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "core/player_prefs_key.h"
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

/// Steps until `scene` has had its first frame; the frames it took, or 0 if it never came.
int runToScene(Engine& engine, const std::string& scene) {
  for (int i = 1; i <= kMostFrames; ++i) {
    engine.step(kFrame);
    if (SceneManager::activeSceneName() == scene) {
      engine.step(kFrame);
      return i + 1;
    }
  }
  return 0;
}

bool runToHomeScreen(Engine& engine) { return runToScene(engine, "GameScene") > 0; }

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

// Loading a map, headless: from the home screen asking "LoadScreen" for the
// town to the map's first frame (the navmesh bake, the map's build and the
// loading screen's own frames, each a 60th of a second of the game's clock).
void BM_LoadScreenToMap(benchmark::State& state) {
  AppOptions options;
  options.dataDir = freshDataFolder();
  std::filesystem::remove_all(options.dataDir);
  std::unique_ptr<Engine> engine = createGameEngine(options, true);
  if (!runToHomeScreen(*engine)) state.SkipWithError("the home screen never came");
  int frames = 0;
  for (auto _ : state) {
    PlayerPrefsKey::_sceneToLoad = "Town";
    SceneManager::LoadScene("LoadScreen");
    frames = runToScene(*engine, "Town");
    if (frames == 0) state.SkipWithError("the map never came");
    state.PauseTiming();
    SceneManager::LoadScene("GameScene");
    runToHomeScreen(*engine);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  engine->quit();
  engine.reset();
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_LoadScreenToMap)->Unit(benchmark::kMillisecond);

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
