#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/frame_stats.h"
#include "app/headless_app.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"

namespace dogsim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr std::array kAnimals{"World/Animals/Deer", "World/Animals/Boar", "World/Animals/Fox"};

/// The animals in turn round the dog, on a spiral 8 to 70 metres out, each on the walkable ground.
int PlaceAnimals(Vector3 centre, int count) {
  int placed = 0;
  for (int i = 0; i < count; ++i) {
    const Template* animal = Resources::Load(kAnimals[static_cast<std::size_t>(i) % kAnimals.size()]);
    const float turn = static_cast<float>(i) * 2.39996f;
    const float distance = 8.0f + 62.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
    const Vector3 wanted = centre + Vector3{std::cos(turn) * distance, 30.0f, std::sin(turn) * distance};
    NavMeshHit ground;
    if (animal == nullptr || !NavMesh::samplePosition(wanted, ground, 60.0f)) continue;
    Resources::Instantiate(animal, ground.position,
                           Quaternion::euler(0.0f, static_cast<float>(i * 47), 0.0f));
    ++placed;
  }
  return placed;
}

/// A frame of a real map, the lakeside forest, headless, with N wild animals
/// in their behaviours on its walkable ground, the dog driven by the scripted
/// player, the map's traffic of templates, the HUD and the care manager live:
/// mean, P90, P99 and longest frame.
void BM_LakesideFrameWithWildAnimals(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("dogsim_map_bench_" + std::to_string(getpid()));
  AppOptions options;
  options.dataDir = data;
  options.scene = "Lakeside";
  options.autoplay = true;
  {
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    engine->step(kFrame);
    const int wanted = static_cast<int>(state.range(0));
    const int placed = PlaceAnimals(Player::Instance->transform().position(), wanted);
    for (int i = 0; i < kWarmUpFrames; ++i) engine->step(kFrame);
    FrameStats frames;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      engine->step(kFrame);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(seconds);
      frames.add(seconds);
    }
    state.counters["animals"] = placed;
    state.counters["mean_ms"] = frames.mean() * 1000.0;
    state.counters["p90_ms"] = frames.percentile90() * 1000.0;
    state.counters["p99_ms"] = frames.percentile99() * 1000.0;
    state.counters["max_ms"] = frames.maximum() * 1000.0;
    if (placed < wanted) state.SetLabel("animal templates missing: " + std::to_string(placed) + " placed");
    engine->quit();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LakesideFrameWithWildAnimals)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
