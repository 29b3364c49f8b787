#include <memory>

#include <benchmark/benchmark.h>

#include "platform/animation/animator.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/storage/key_value_store.h"

namespace dogsim {
namespace {

class CountIdleLoops : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    loops += info.isTag("Idle") ? 1 : 0;
  }
  int loops = 0;
};

class PickIdle : public StateMachineBehaviour {
 public:
  void OnStateMachineEnter(Animator& animator, int) override {
    animator.setInteger("IDInt", Random::range(1, 4));
  }
};

/// A controller shaped like a dog's: idle variants in a sub-machine, walking,
/// a bite from any state, a jump.
std::shared_ptr<AnimatorController> dogController() {
  using M = AnimatorConditionMode;
  auto c = std::make_shared<AnimatorController>("Dog");
  c->addBool("Move");
  c->addFloat("MoveSpeed");
  c->addInt("IDInt");
  c->addTrigger("Attack");
  c->addTrigger("Jump");
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorStateMachine& idle = root.addStateMachine("Idle");
  idle.addBehaviour<PickIdle>();
  idle.addBehaviour<CountIdleLoops>();
  for (int i = 1; i <= 3; ++i) {
    AnimatorState& v = idle.addState("Idle" + std::to_string(i))
                           .setTag("Idle")
                           .setLength(1.0f + 0.2f * static_cast<float>(i));
    idle.addEntryTransition(v).when(M::Equals, "IDInt", static_cast<float>(i));
    v.addExitTransition().afterExitTime(1.0f);
    v.addTransition(root.addState("Walk" + std::to_string(i))).when(M::If, "Move").withDuration(0.1f);
  }
  AnimatorState& walk = root.addState("Walk").setRootMotion({0, 0, 1.5f}, 0.0f);
  AnimatorState& run = root.addState("Run").setRootMotion({0, 0, 4.0f}, 0.0f);
  walk.addTransition(run).when(M::Greater, "MoveSpeed", 0.5f).withDuration(0.15f);
  run.addTransition(walk).when(M::Less, "MoveSpeed", 0.5f).withDuration(0.15f);
  walk.addTransition(idle).when(M::IfNot, "Move").withDuration(0.1f);
  AnimatorState& bite = root.addState("Bite").setTag("Attack").setLength(0.6f).setLoop(false);
  root.addAnyStateTransition(bite).when(M::If, "Attack").withDuration(0.05f);
  bite.addTransition(idle).afterExitTime(1.0f).withDuration(0.1f);
  AnimatorState& jump = root.addState("Jump").setLength(0.8f).setLoop(false);
  root.addAnyStateTransition(jump).when(M::If, "Jump");
  jump.addTransition(idle).afterExitTime(1.0f);
  return c;
}

/// Writes parameters the way the movement controller does, every frame.
class Driver : public Behaviour {
 public:
  void Update() override {
    ++frame;
    float phase = static_cast<float>(frame % 240) / 240.0f;
    getComponent<Animator>()->setBool("Move", phase > 0.3f && phase < 0.8f);
    getComponent<Animator>()->setFloat("MoveSpeed", phase);
    if (frame % 180 == offset) getComponent<Animator>()->setTrigger("Attack");
  }
  int frame = 0;
  int offset = 0;
};

void BM_FrameWithAnimators(benchmark::State& state) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(std::move(options));
  auto controller = dogController();
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject* dog = GameObject::create("Dog");
    dog->addComponent<Animator>(controller)->applyRootMotion = true;
    dog->addComponent<Driver>()->offset = static_cast<int>(i % 180);
  }
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimators)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dogsim
