#include <benchmark/benchmark.h>

#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "platform/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {
namespace {

/// Walks, runs and stands in turn, each dog at its own moment.
class PackDriver : public Behaviour {
 public:
  void Update() override {
    ++frame;
    const float phase = static_cast<float>((frame + offset) % 300) / 300.0f;
    Animator* animator = getComponent<Animator>();
    animator->setBool("Move", phase > 0.25f);
    animator->setFloat("MoveSpeed", phase > 0.6f ? 1.0f : 0.4f);
  }
  int frame = 0;
  int offset = 0;
};

/// A frame of a map with a pack of roster dogs posed from their clips: the
/// animators, the pose of every joint and the paw triggers that follow them.
void BM_FrameWithPosedDogs(benchmark::State& state) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  registerContent(engine);
  for (int64_t i = 0; i < state.range(0); ++i) {
    const int index = static_cast<int>(i % dog_roster::kCount);
    GameObject* dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(index)));
    dog->transform().setPosition(
        {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
    dog->getComponent<Rigidbody>()->setIsKinematic(true);
    dog->addComponent<PackDriver>()->offset = static_cast<int>(i * 37);
  }
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPosedDogs)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dogsim
