#include "content/dogs/dog_controller.h"

#include "content/dogs/dog_clips.h"
#include "dog/jump_anim_behavior.h"
#include "dog/random_anim_behavior.h"
#include "dog/sleep_anim_behavior.h"
#include "dog/sound_behavior.h"
#include "dog/sound_behavior_single.h"
#include "platform/animation/animator_controller.h"

namespace dogsim {
namespace {

using Mode = AnimatorConditionMode;
constexpr float kFade = 0.15f;
constexpr float kRunAbove = 0.6f;

void addParameters(AnimatorController& c) {
  for (const char* name : {"Stand", "Move", "Swim", "Drive", "Death", "Pick"}) c.addBool(name);
  for (const char* name : {"MoveSpeed", "Horizontal", "Vertical"}) c.addFloat(name);
  c.addInt("IDInt");
  for (const char* name : {"Jump", "Spring", "Attack", "Horn", "Damage", "Eat", "Sleep", "Happy"}) {
    c.addTrigger(name);
  }
}

/// Three idle variants picked at random each time the machine is entered;
/// each counts its loops towards sleep and leaves after one loop to pick again.
AnimatorStateMachine& addIdles(AnimatorStateMachine& root, const DogClips& clips) {
  AnimatorStateMachine& idles = root.addStateMachine("Idles");
  idles.addBehaviour<RandomAnimBehavior>().Range = 3;
  AnimatorState& idle = idles.addState("Idle").setMotion(clips.idle).setTag("Idle");
  AnimatorState& look = idles.addState("IdleLook").setMotion(clips.idleLook).setTag("Idle");
  AnimatorState& sit = idles.addState("Sit").setMotion(clips.sit).setTag("Idle");
  idles.addEntryTransition(look).when(Mode::Equals, "IDInt", 2);
  idles.addEntryTransition(sit).when(Mode::Equals, "IDInt", 3);
  for (AnimatorState* state : {&idle, &look, &sit}) {
    SleepAnimBehavior& sleepy = state->addBehaviour<SleepAnimBehavior>();
    sleepy.CyclesFromController = true;
    sleepy.transitionID = kSleepVariant;
    state->addExitTransition().afterExitTime(1.0f).withDuration(0.3f);
  }
  return idles;
}

/// Walking and running by the stick, and into the water, from a state on the ground.
void addGroundExits(AnimatorState& from, AnimatorState& walk, AnimatorState& run, AnimatorState& swim) {
  from.addTransition(swim).when(Mode::If, "Swim").withDuration(kFade);
  if (&from != &run) {
    from.addTransition(run)
        .when(Mode::If, "Move")
        .when(Mode::Greater, "MoveSpeed", kRunAbove)
        .withDuration(kFade);
  }
  if (&from != &walk && &from != &run) from.addTransition(walk).when(Mode::If, "Move").withDuration(kFade);
}

AnimatorState& oneShot(AnimatorStateMachine& root, const char* name,
                       std::shared_ptr<const AnimationClip> motion, const char* tag) {
  AnimatorState& state = root.addState(name).setMotion(std::move(motion)).setTag(tag);
  state.addExitTransition().afterExitTime(1.0f).withDuration(kFade);
  return state;
}

/// An action any living dog can start from whatever it does.
void fromAnyState(AnimatorStateMachine& root, AnimatorState& to, const char* trigger) {
  AnimatorStateTransition& t =
      root.addAnyStateTransition(to).when(Mode::If, trigger).when(Mode::IfNot, "Death");
  t.withDuration(kFade);
  t.canTransitionToSelf = false;
}

void addVoice(AnimatorState& state, const std::vector<std::shared_ptr<AudioClip>>& sounds) {
  if (!sounds.empty()) state.addBehaviour<SoundBehavior>().sounds = sounds;
}

void addVoice(AnimatorState& state, std::shared_ptr<AudioClip> sound, bool repeating = false) {
  if (!sound) return;
  SoundBehaviorSingle& single = state.addBehaviour<SoundBehaviorSingle>();
  single.sound = std::move(sound);
  single.playOnEnter = !repeating;
  single.playOnTime = repeating;
}

}  // namespace

std::shared_ptr<AnimatorController> makeDogController(const DogClips& clips, const DogVoice& voice) {
  auto c = std::make_shared<AnimatorController>("Dog");
  addParameters(*c);
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorStateMachine& idles = addIdles(root, clips);
  AnimatorState& walk =
      root.addState("Walk").setMotion(clips.walk).setSpeedParameter("MoveSpeed").setTag("Move");
  AnimatorState& run =
      root.addState("Run").setMotion(clips.run).setSpeedParameter("MoveSpeed").setTag("Move");
  AnimatorState& swim = root.addState("Swim").setMotion(clips.swim).setTag("Swim");
  AnimatorState& sleep = root.addState("Sleep").setMotion(clips.sleep).setTag("Sleep");
  AnimatorState& drive = root.addState("Drive").setMotion(clips.sit).setTag("Drive");
  AnimatorState& death = root.addState("Death").setMotion(clips.death).setTag("Death");

  for (const auto& state : idles.states()) addGroundExits(*state, walk, run, swim);
  for (AnimatorState* state : {&walk, &run, &sleep}) addGroundExits(*state, walk, run, swim);
  walk.addExitTransition().when(Mode::IfNot, "Move").withDuration(kFade);
  run.addExitTransition().when(Mode::IfNot, "Move").withDuration(kFade);
  run.addTransition(walk).when(Mode::Less, "MoveSpeed", kRunAbove).withDuration(kFade);
  swim.addExitTransition().when(Mode::IfNot, "Swim").withDuration(kFade);
  drive.addExitTransition().when(Mode::IfNot, "Drive").withDuration(kFade);
  death.addExitTransition().when(Mode::IfNot, "Death").withDuration(0.3f);

  AnimatorStateTransition& dying = root.addAnyStateTransition(death).when(Mode::If, "Death");
  dying.withDuration(kFade).canTransitionToSelf = false;
  AnimatorStateTransition& driving =
      root.addAnyStateTransition(drive).when(Mode::If, "Drive").when(Mode::IfNot, "Death");
  driving.withDuration(kFade).canTransitionToSelf = false;

  AnimatorState& jump = oneShot(root, "Jump", clips.jump, "Jump");
  jump.addBehaviour<JumpAnimBehavior>();
  fromAnyState(root, jump, "Jump");
  fromAnyState(root, jump, "Spring");
  AnimatorState& hurt = oneShot(root, "Hurt", clips.hurt, "Hurt");
  fromAnyState(root, hurt, "Damage");
  AnimatorState& bite = oneShot(root, "Bite", clips.bite, "Attack");
  fromAnyState(root, bite, "Attack");
  AnimatorState& bark = oneShot(root, "Bark", clips.bark, "Horn");
  fromAnyState(root, bark, "Horn");
  fromAnyState(root, oneShot(root, "Eat", clips.eat, "Eat"), "Eat");
  fromAnyState(root, oneShot(root, "Happy", clips.happy, "Happy"), "Happy");
  fromAnyState(root, sleep, "Sleep");

  addVoice(bite, voice.barks);
  addVoice(bark, voice.barks);
  addVoice(hurt, voice.yelp);
  addVoice(sleep, voice.snore, true);
  addVoice(swim, voice.splash);

  // Where a finished action or a change of mode lands, in order.
  root.addEntryTransition(death).when(Mode::If, "Death");
  root.addEntryTransition(drive).when(Mode::If, "Drive");
  root.addEntryTransition(swim).when(Mode::If, "Swim");
  root.addEntryTransition(sleep).when(Mode::Equals, "IDInt", kSleepVariant);
  root.addEntryTransition(run).when(Mode::If, "Move").when(Mode::Greater, "MoveSpeed", kRunAbove);
  root.addEntryTransition(walk).when(Mode::If, "Move");
  root.addEntryTransition(idles);
  return c;
}

std::shared_ptr<AnimatorController> makeDisplayController(const DogClips& clips) {
  auto c = std::make_shared<AnimatorController>("DogOnShow");
  addParameters(*c);
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  root.addEntryTransition(addIdles(root, clips));
  return c;
}

}  // namespace dogsim
