/*
 * Builds the state machine that animates a wild animal from a set of clips. Idle and running swap
 * on one bool, while attacking, being hurt and dying are started by triggers from whichever state
 * is current. The two actions play once and leave through the exit, after which the entry
 * transitions choose running or idle.
 */
#include "content/animals/wild_animal_controller.h"

#include "content/dogs/dog_clips.h"
#include "platform/animation/animator_controller.h"

namespace dogsim {
namespace {

using Mode = AnimatorConditionMode;
constexpr float kFade = 0.15f;

/// An action started from whatever the living animal does, back to idle or running when done.
void addAction(AnimatorStateMachine& root, const char* name, std::shared_ptr<const AnimationClip> motion,
               const char* trigger) {
  AnimatorState& state = root.addState(name).setMotion(std::move(motion)).setTag(name);
  state.addExitTransition().afterExitTime(1.0f).withDuration(kFade);
  AnimatorStateTransition& into = root.addAnyStateTransition(state).when(Mode::If, trigger);
  // Without this, a trigger fired again during the action would restart its clip from the
  // beginning.
  into.withDuration(kFade).canTransitionToSelf = false;
}

}  // namespace

std::shared_ptr<AnimatorController> makeWildAnimalController(const DogClips& clips) {
  auto c = std::make_shared<AnimatorController>("WildAnimal");
  c->addBool("Run");
  for (const char* name : {"Attack", "Damaged", "Death"}) c->addTrigger(name);
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorState& idle = root.addState("Idle").setMotion(clips.idle).setTag("Idle");
  AnimatorState& run = root.addState("Run").setMotion(clips.run).setTag("Move");
  // Unlike the two actions, this state gets no exit transition, so the end of its clip does not
  // lead back to idle.
  AnimatorState& death = root.addState("Death").setMotion(clips.death).setTag("Death");
  idle.addTransition(run).when(Mode::If, "Run").withDuration(kFade);
  run.addTransition(idle).when(Mode::IfNot, "Run").withDuration(kFade);
  addAction(root, "Attack", clips.bite, "Attack");
  addAction(root, "Damaged", clips.hurt, "Damaged");
  AnimatorStateTransition& dying = root.addAnyStateTransition(death).when(Mode::If, "Death");
  dying.withDuration(kFade).canTransitionToSelf = false;
  // The conditional entry goes in ahead of the bare one, so an animal hurt while running returns
  // straight to running.
  root.addEntryTransition(run).when(Mode::If, "Run");
  root.addEntryTransition(idle);
  return c;
}

}  // namespace dogsim
