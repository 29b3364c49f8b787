/*
 * Drives a small dog animator controller through time and checks the AnimalAnimator wrapper and
 * the state behaviours that share its values. The behaviours sit on states or state machines and
 * act on entry or at a point in the state's time; they pick idle variants, count loops towards
 * sleep, flag jumps and play sounds. IDInt links them: the behaviours set it, the wrapper mirrors
 * it, and the controller's transitions read it. Tests build the dog after a TestEngine and advance
 * time in steps chosen to land between state changes.
 */
#include "dog/animal_animator.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "dog/jump_anim_behavior.h"
#include "dog/random_anim_behavior.h"
#include "dog/sleep_anim_behavior.h"
#include "dog/sound_behavior.h"
#include "dog/sound_behavior_single.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

// Lies above the idle variants 1 to 3, so a random pick can never meet the condition that leads to
// Sleep.
constexpr int kSleepId = 10;

/// Idle (tagged "Idle", 1 s, loops by restarting itself so each loop is
/// entered again) inside an "Idles" machine that picks a variant; "Jump"
/// leaves any state for a 0.5 s jump; IDInt 10 lays the dog down in
/// "Sleep" (2 s, restarting itself the same way).
std::shared_ptr<AnimatorController> dogController(int idleVariants = 3) {
  auto c = std::make_shared<AnimatorController>("Dog");
  c->addBool("Stand");
  c->addInt("IDInt");
  c->addTrigger("Jump");
  c->addTrigger("Spring");
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorStateMachine& idles = root.addStateMachine("Idles");
  root.addEntryTransition(idles);
  idles.addBehaviour<RandomAnimBehavior>().Range = idleVariants;
  AnimatorState& idle = idles.addState("Idle").setTag("Idle").setLength(1.0f).setLoop(true);
  idle.addTransition(idle).afterExitTime(1.0f);
  SleepAnimBehavior& sleepy = idle.addBehaviour<SleepAnimBehavior>();
  sleepy.transitionID = kSleepId;
  // Entries from other states count towards GotoSleep too, on their own count.
  sleepy.CyclesFromController = true;
  // Sleep leads only back to itself, and the Jump trigger alone can leave it, so a dog found
  // asleep after a loop cannot have slept and got up unnoticed.
  AnimatorState& sleep = root.addState("Sleep").setTag("Rest").setLength(2.0f).setLoop(true);
  sleep.addTransition(sleep).afterExitTime(1.0f);
  idle.addTransition(sleep).when(AnimatorConditionMode::Equals, "IDInt", kSleepId);
  AnimatorState& jump = root.addState("Jump").setTag("Jump").setLength(0.5f).setLoop(false);
  jump.addBehaviour<JumpAnimBehavior>();
  // Without canTransitionToSelf = false, a Jump trigger set during the jump would restart it.
  root.addAnyStateTransition(jump).when(AnimatorConditionMode::If, "Jump").canTransitionToSelf = false;
  // Goes to the machine, not straight to the Idle state, so that landing enters Idles again and
  // RandomAnimBehavior picks a new variant.
  jump.addTransition(idles).afterExitTime(1.0f);
  return c;
}

struct Dog {
  GameObject* object;
  Animator* animator;
  AnimalAnimator* wrapper;
};

// GotoSleep is set before the first frame runs, so it is in place when the first idle entry is
// counted. The default argument builds a new controller for each call, so dogs do not share one.
Dog makeDog(int gotoSleep, std::shared_ptr<AnimatorController> controller = dogController()) {
  GameObject* object = GameObject::create("Dog");
  Animator* animator = object->addComponent<Animator>(std::move(controller));
  AnimalAnimator* wrapper = object->addComponent<AnimalAnimator>();
  wrapper->GotoSleep = gotoSleep;
  return {object, animator, wrapper};
}

TEST(AnimalAnimator, JumpFlagsTheJumpWhileItPlaysResetsTheIdleCountAndStartsAnIdleVariant) {
  test::TestEngine t;
  // Ten loops before sleep is far beyond the 2.5 s run here, so sleeping cannot disturb the idle
  // count or the jump.
  Dog dog = makeDog(10);
  t.seconds(2.5f);
  EXPECT_TRUE(dog.wrapper->MovementReleased());
  EXPECT_EQ(dog.wrapper->AnimTag(), Animator::stringToHash("Idle"));
  EXPECT_GE(dog.wrapper->Tired(), 2) << "idle loops count";

  dog.wrapper->SetJump();
  // SetJump clears IDInt and Stand at once, but the animator enters the Jump state only when the
  // next frame runs.
  EXPECT_EQ(dog.wrapper->IDInt(), 0);
  EXPECT_FALSE(dog.animator->getBool("Stand"));
  t.frames(1);
  EXPECT_EQ(dog.wrapper->AnimTag(), Animator::stringToHash("Jump"));
  EXPECT_TRUE(dog.wrapper->Jump());
  EXPECT_EQ(dog.wrapper->Tired(), 0);
  EXPECT_EQ(dog.wrapper->GetAnimIDIntInteger(), 0);

  // Slightly longer than the 0.5 s jump, so the dog is back in the idles.
  t.seconds(0.6f);
  EXPECT_FALSE(dog.wrapper->Jump()) << "the jump state is over";
  EXPECT_EQ(dog.wrapper->AnimTag(), Animator::stringToHash("Idle"));
  EXPECT_GE(dog.wrapper->GetAnimIDIntInteger(), 1) << "entering the idles picked a variant";
  EXPECT_EQ(dog.wrapper->IDInt(), dog.wrapper->GetAnimIDIntInteger());
}

TEST(AnimalAnimator, WithoutAControllerEveryCallIsSkipped) {
  test::TestEngine t;
  AnimalAnimator* wrapper = GameObject::create("Dog")->addComponent<AnimalAnimator>();
  t.frames(1);
  // There is no Animator on this object, so the calls must do nothing and the getters must give 0
  // or null.
  wrapper->SetJump();
  wrapper->SetFloat("MoveSpeed", 1.0f);
  EXPECT_EQ(wrapper->AnimTag(), 0);
  EXPECT_EQ(wrapper->GetAnimIDIntInteger(), 0);
  EXPECT_EQ(wrapper->Anim(), nullptr);
}

TEST(RandomAnimBehavior, PicksEveryVariantFromOneToRangeAndNeverZero) {
  test::TestEngine t;
  Dog dog = makeDog(0);
  t.frames(1);
  std::set<int> seen;
  // Each round jumps and lands once, which draws one variant. With even odds, 60 draws miss one of
  // three variants less than once in a billion runs. Comparing the whole set also rules out 0 and
  // 4, and a GotoSleep of 0 keeps the sleep id out.
  for (int jump = 0; jump < 60; ++jump) {
    dog.wrapper->SetJump();
    t.seconds(0.6f);
    seen.insert(dog.animator->getInteger("IDInt"));
    EXPECT_EQ(dog.wrapper->IDInt(), dog.animator->getInteger("IDInt"));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomAnimBehavior, ARangeBelowOneLeavesOnlyTheFirstVariant) {
  test::TestEngine t;
  Dog dog = makeDog(0, dogController(0));
  t.frames(1);
  // A Range of 0 must still give 1, since 0 is the value SetJump leaves behind and is no variant.
  EXPECT_EQ(dog.animator->getInteger("IDInt"), 1);
}

/// Whole idle loops (1 s each) until the dog lies down, at most `limit`.
int loopsUntilAsleep(test::TestEngine& t, const Dog& dog, int limit) {
  // Returns the number of the loop after which Sleep was seen, or -1 if the limit ran out. The
  // extra 0.05 s per turn adds up to only 0.3 s over six turns, so the count does not slip by a
  // whole loop.
  for (int loop = 1; loop <= limit; ++loop) {
    t.seconds(1.05f);  // a loop and a little, so frame rounding never skips one
    if (dog.animator->currentStateInfo().isName("Sleep")) return loop;
  }
  return -1;
}

TEST(SleepAnimBehavior, AnIdleDogLiesDownAfterGotoSleepLoopsAndNeverWithZero) {
  struct Case {
    int gotoSleep;
    int expectedLoops;
  };
  // The first idle state is entered at once, so it counts as the first loop.
  for (const Case& c : {Case{3, 2}, Case{1, 1}, Case{0, -1}}) {
    // With GotoSleep 3 the first frame counts 1, the restart at 1 s counts 2 and the one at 2 s
    // counts 3, so the dog lies down during the second turn. With 1 the first entry is already
    // enough, and 0 switches sleeping off.
    test::TestEngine t;
    Dog dog = makeDog(c.gotoSleep);
    t.frames(1);
    EXPECT_EQ(loopsUntilAsleep(t, dog, 6), c.expectedLoops) << "GotoSleep " << c.gotoSleep;
    if (c.gotoSleep == 0) {
      EXPECT_NE(dog.wrapper->IDInt(), kSleepId);
    }
  }
}

TEST(SleepAnimBehavior, ASledKeepsTheDogUpUntilTheFirstIdleLoopAfterDismounting) {
  test::TestEngine t;
  Dog dog = makeDog(2);
  dog.wrapper->isMount = true;
  t.frames(1);
  EXPECT_EQ(loopsUntilAsleep(t, dog, 4), -1);
  EXPECT_GE(dog.wrapper->Tired(), 4) << "the count still rises";
  dog.wrapper->isMount = false;
  // The count has long passed GotoSleep, so the next idle entry after dismounting is enough; lying
  // down then sets the count back to 0.
  EXPECT_EQ(loopsUntilAsleep(t, dog, 2), 1);
  EXPECT_EQ(dog.wrapper->Tired(), 0);
}

TEST(SleepAnimBehavior, OtherStatesCountTheirOwnCycles) {
  test::TestEngine t;
  auto c = std::make_shared<AnimatorController>("Dog");
  c->addInt("IDInt");
  AnimatorState& lying = c->addLayer("Base Layer").addState("LieDown").setLength(1.0f).setLoop(true);
  lying.addTransition(lying).afterExitTime(1.0f);
  // CyclesFromController stays off here, so the behaviour uses its own Cycles of 3 and the dog's
  // GotoSleep of 5 plays no part.
  SleepAnimBehavior& counter = lying.addBehaviour<SleepAnimBehavior>();
  counter.Cycles = 3;
  counter.transitionID = 7;
  Dog dog = makeDog(5, c);
  t.frames(1);
  // Entries fall at 0 s, 1 s and 2 s. After this step at most two have happened, so IDInt is still
  // 0; the next 1.05 s brings the third.
  t.seconds(1.0f);
  EXPECT_EQ(dog.wrapper->IDInt(), 0);
  t.seconds(1.05f);
  EXPECT_EQ(dog.wrapper->IDInt(), 7) << "the third entry reached Cycles";
}

// A flat signal is enough, because the tests look only at the clip's name, its length and whether
// it plays.
std::shared_ptr<AudioClip> tone(const char* name, float seconds) {
  return AudioClip::generate(name, seconds, 1, 8000, [](int) { return 0.1f; });
}

/// A looping 1 s "Bark" state whose sound plays at half its time.
struct BarkingDog {
  Animator* animator;
  SoundBehaviorSingle* sound;
};

BarkingDog makeBarkingDog(float soundSeconds) {
  auto c = std::make_shared<AnimatorController>("Dog");
  AnimatorState& bark = c->addLayer("Base Layer").addState("Bark").setLength(1.0f).setLoop(true);
  SoundBehaviorSingle& single = bark.addBehaviour<SoundBehaviorSingle>();
  single.sound = tone("Woof", soundSeconds);
  // With the entry sound off, a play can only come from the state's time reaching the set point.
  single.playOnEnter = false;
  single.playOnTime = true;
  single.pitch = 1.5f;
  Animator* animator = GameObject::create("Dog")->addComponent<Animator>(c);
  return {animator, animator->getBehaviour<SoundBehaviorSingle>()};
}

TEST(SoundBehaviorSingle, AddsA3DSourceAndPlaysPastItsTimeOnlyWhenTheLastPlayHasEnded) {
  test::TestEngine t;
  BarkingDog dog = makeBarkingDog(1.2f);  // 0.8 s at pitch 1.5
  t.frames(1);
  AudioSource* source = dog.animator->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend, 1.0f);
  EXPECT_FALSE(source->isPlaying()) << "not before half the state";
  t.seconds(0.55f);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_EQ(source->pitch, 1.5f);
  EXPECT_EQ(source->clip->name(), "Woof");
  // Still playing 1.2 s into the looping state: no restart.
  t.seconds(0.6f);
  EXPECT_TRUE(source->isPlaying());
  // The play began at about 0.5 s and it is now about 1.15 s. Had the loop at 1 s started it
  // again, the time would be far below 0.5.
  EXPECT_GT(source->time(), 0.5f) << "the first play goes on";
  // It ended about 1.32 s in; the state is past 1, so it plays again at once.
  t.seconds(0.25f);
  EXPECT_TRUE(source->isPlaying());
  // About 1.4 s in, the second play has run for less than a tenth of a second, while the first
  // would have been at its end.
  EXPECT_LT(source->time(), 0.3f) << "a fresh play";
}

TEST(SoundBehavior, PlaysOneOfItsSoundsOnEnterAndNothingWithoutAny) {
  for (bool withSounds : {true, false}) {
    test::TestEngine t;
    auto c = std::make_shared<AnimatorController>("Dog");
    SoundBehavior& growl = c->addLayer("Base Layer").addState("Growl").addBehaviour<SoundBehavior>();
    if (withSounds) growl.sounds = {tone("GrowlA", 1.0f), tone("GrowlB", 1.0f)};
    Animator* animator = GameObject::create("Dog")->addComponent<Animator>(c);
    t.frames(1);
    AudioSource* source = animator->getComponent<AudioSource>();
    // The source is added even when there are no sounds, so other code can count on finding it;
    // only the playing depends on the list.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->isPlaying(), withSounds);
    if (withSounds) {
      EXPECT_TRUE(source->clip->name() == "GrowlA" || source->clip->name() == "GrowlB");
    }
  }
}

}  // namespace
}  // namespace dogsim
