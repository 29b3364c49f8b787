#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "support/allocation_counter.h"

namespace dogsim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kCountedFrames = 600;

// The steady state of the home scene "GameScene", headless: after a warm-up,
// the heap allocations of 600 frames (the figure to keep at zero) and the
// time per frame.
void BM_HomeSceneSteadyAllocations(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("dogsim_alloc_bench_" + std::to_string(getpid()));
  AppOptions options;
  options.dataDir = data;
  {
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    for (int i = 0; i < kWarmUpFrames || SceneManager::activeSceneName() != "GameScene"; ++i) {
      if (i > 20 * kWarmUpFrames) break;
      engine->step(kFrame);
    }
    long long allocations = 0;
    for (auto _ : state) {
      long long before = bench::allocationCount();
      for (int i = 0; i < kCountedFrames; ++i) engine->step(kFrame);
      allocations = bench::allocationCount() - before;
    }
    state.counters["allocations_per_600_frames"] = benchmark::Counter(static_cast<double>(allocations));
    state.counters["in_home_scene"] = SceneManager::activeSceneName() == "GameScene" ? 1 : 0;
    engine->quit();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_HomeSceneSteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
