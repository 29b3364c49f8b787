#include <array>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/frame_stats.h"
#include "app/headless_app.h"
#include "core/game_layers.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/navigation/navigation_module.h"
#include "support/temp_dir.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {
namespace {

using State = SceneWildAnimalAction::State;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr float kParkHalfSize = 50.0f;
constexpr int kBiteButton = 2;
constexpr int kJumpButton = 1;

/// The park with its HUD and the dog, `count` wild animals of the three
/// kinds scattered over it, each set to its behaviour (deer flee the dog,
/// boars pursue and bite, foxes follow, and every fourth wanders).
class AnimalPark {
 public:
  explicit AnimalPark(int count) {
    AppOptions options;
    options.headless = true;
    options.dataDir = data_.path();
    options.scene = "TestPark";
    engine_ = createGameEngine(options, true);
    engine_->module<NavigationModule>().settings.layerMask = ~(1 << GameLayers::Enemy);
    stick_ = &engine_->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
    engine_->runFrames(10, kFrame);
    Random::initState(5);
    for (int i = 0; i < count; ++i) animals_.emplace_back(Place(i));
    engine_->step(kFrame);
    for (std::size_t i = 0; i < animals_.size(); ++i) SetGoing(i);
  }
  ~AnimalPark() { engine_->quit(); }
  AnimalPark(const AnimalPark&) = delete;
  AnimalPark& operator=(const AnimalPark&) = delete;

  /// One frame with the stick scripted: runs in wide curves, bites and jumps now and then.
  void Frame() {
    ++frame_;
    const float turn = (frame_ / 240) % 2 == 0 ? 0.35f : -0.35f;
    stick_->setStick(turn, 1.0f);
    if (frame_ % 45 == 0) stick_->tapButton(kBiteButton);
    if (frame_ % 200 == 0) stick_->tapButton(kJumpButton);
    if (frame_ % 60 == 0) KeepGoing();
    engine_->step(kFrame);
  }

 private:
  SceneWildAnimalAction* Place(int i) {
    static constexpr std::array<std::string_view, 3> kKinds{"World/Animals/Deer", "World/Animals/Boar",
                                                            "World/Animals/Fox"};
    const Vector3 at{Random::range(-kParkHalfSize, kParkHalfSize), 0.0f,
                     Random::range(-kParkHalfSize, kParkHalfSize)};
    GameObject* animal = Resources::Instantiate(Resources::Load(kKinds[static_cast<std::size_t>(i % 3)]), at,
                                                Quaternion::identity());
    auto* action = animal->getComponent<SceneWildAnimalAction>();
    // The bites are dealt, but weigh nothing: the dog has to live through the whole run.
    action->attackStrength = 0.0f;
    action->life = 1.0e6f;
    return action;
  }

  void SetGoing(std::size_t i) {
    SceneWildAnimalAction* animal = animals_[i].get();
    Player* dog = Player::Instance.get();
    if (animal == nullptr || dog == nullptr || !animal->isActiveAndEnabled()) return;
    if (i % 4 == 3) {
      animal->SetState(animal->transform(), State::Wander);
      return;
    }
    animal->SetState(dog->transform(), i % 3 == 0 ? State::Evade : State::Pursue);
  }

  /// Wanderers that arrived and animals a sensor idled set off again.
  void KeepGoing() {
    for (std::size_t i = 0; i < animals_.size(); ++i) {
      const SceneWildAnimalAction* animal = animals_[i].get();
      if (animal != nullptr && animal->m_state == State::Nono) SetGoing(i);
    }
  }

  test::TempDir data_;
  std::unique_ptr<Engine> engine_;
  ScriptedInputDevice* stick_ = nullptr;
  std::vector<Ref<SceneWildAnimalAction>> animals_;
  int frame_ = 0;
};

// A frame of the park with N wild animals in their behaviours, the dog
// driven by a scripted stick and the HUD live, headless: one iteration is
// one frame, and the counters give the mean, 90th and 99th percentile and
// longest frame in milliseconds (for a figure of record run a few thousand
// frames: --benchmark_min_time=10).
void BM_MapWithWildAnimals(benchmark::State& state) {
  AnimalPark park(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpFrames; ++i) park.Frame();
  FrameStats frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    park.Frame();
    frames.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["frames"] = static_cast<double>(frames.count());
  state.counters["mean_ms"] = frames.mean() * 1000.0;
  state.counters["p90_ms"] = frames.percentile90() * 1000.0;
  state.counters["p99_ms"] = frames.percentile99() * 1000.0;
  state.counters["max_ms"] = frames.maximum() * 1000.0;
}
BENCHMARK(BM_MapWithWildAnimals)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
