#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "support/allocation_counter.h"
#include "support/allocation_sites.h"

namespace dogsim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Ten seconds: long enough for the first periodic care save, which adds
// the care keys to a fresh profile once.
constexpr int kWarmUpFrames = 600;
constexpr int kCountedFrames = 600;

/// Heap allocations of 600 frames of `scene` after a warm-up, headless (the
/// figure to keep at zero). Without a scene the game starts as a player's
/// does and settles on the home scene "GameScene".
void measureSteadyAllocations(benchmark::State& state, const std::string& scene, bool autoplay) {
  const std::string expected = scene.empty() ? "GameScene" : scene;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("dogsim_alloc_bench_" + std::to_string(getpid()));
  AppOptions options;
  options.dataDir = data;
  options.scene = scene;
  options.autoplay = autoplay;
  {
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    for (int i = 0; i < kWarmUpFrames || SceneManager::activeSceneName() != expected; ++i) {
      if (i > 20 * kWarmUpFrames) break;
      engine->step(kFrame);
    }
    const bool sites = std::getenv("DOGSIM_ALLOCATION_SITES") != nullptr;
    long long allocations = 0;
    for (auto _ : state) {
      if (sites) bench::startRecordingAllocationSites();
      long long before = bench::allocationCount();
      for (int i = 0; i < kCountedFrames; ++i) engine->step(kFrame);
      allocations = bench::allocationCount() - before;
      if (sites) bench::stopRecordingAllocationSites();
    }
    if (sites) bench::printAllocationSites(stderr);
    state.counters["allocations_per_600_frames"] = benchmark::Counter(static_cast<double>(allocations));
    state.counters["in_scene"] = SceneManager::activeSceneName() == expected ? 1 : 0;
    engine->quit();
  }
  std::filesystem::remove_all(data);
}

void BM_HomeSceneSteadyAllocations(benchmark::State& state) { measureSteadyAllocations(state, "", false); }
BENCHMARK(BM_HomeSceneSteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The town map with the scripted player running its errands.
void BM_TownSteadyAllocations(benchmark::State& state) { measureSteadyAllocations(state, "Town", true); }
BENCHMARK(BM_TownSteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The lake map, whose spawners keep deer, boars and foxes round the scripted player.
void BM_LakesideSteadyAllocations(benchmark::State& state) {
  measureSteadyAllocations(state, "Lakeside", true);
}
BENCHMARK(BM_LakesideSteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
