#include "content/dogs/dog_clips.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "content/dogs/dog_figure.h"
#include "content/dogs/dog_joints.h"
#include "platform/animation/animation_clip.h"

namespace dogsim {
namespace {

using Keys = std::initializer_list<std::pair<float, Vector3>>;
using dog_joints::kKnees;
using dog_joints::kLegs;

// Leg turns about X: a negative angle swings the paw forward, a positive one
// back; a knee's positive angle folds the paw back and up.
constexpr int kFrontLeft = 0;
constexpr int kBackLeft = 2;

std::shared_ptr<AnimationClip> clip(const char* name, float length, bool loops) {
  return std::make_shared<AnimationClip>(
      AnimationClip{name, length, loops ? WrapMode::Loop : WrapMode::Once});
}

void turn(AnimationClip& c, const char* joint, Keys keys) {
  JointCurve& curve = c.curveFor(joint);
  for (const auto& [time, degrees] : keys) curve.rotation(time, degrees);
}

void shift(AnimationClip& c, const char* joint, Keys keys) {
  JointCurve& curve = c.curveFor(joint);
  for (const auto& [time, offset] : keys) curve.position(time, offset);
}

Vector3 aboutX(float degrees) { return {degrees, 0.0f, 0.0f}; }
Vector3 up(float metres) { return {0.0f, metres, 0.0f}; }

/// A looping leg: its keys for phase 0, moved on by `phase` of the cycle.
void stride(AnimationClip& c, int leg, float phase, std::initializer_list<std::pair<float, float>> legKeys,
            std::initializer_list<std::pair<float, float>> kneeKeys) {
  auto at = [&](float t) { return std::fmod(t + phase, 1.0f) * c.length; };
  for (const auto& [t, degrees] : legKeys) c.curveFor(kLegs[leg]).rotation(at(t), aboutX(degrees));
  for (const auto& [t, degrees] : kneeKeys) c.curveFor(kKnees[leg]).rotation(at(t), aboutX(degrees));
}

/// Turns every leg of the pair (front or back) the same way over the keys.
void pair(AnimationClip& c, bool front, Keys legKeys, Keys kneeKeys) {
  const int first = front ? kFrontLeft : kBackLeft;
  for (int leg = first; leg < first + 2; ++leg) {
    turn(c, kLegs[leg], legKeys);
    turn(c, kKnees[leg], kneeKeys);
  }
}

void wag(AnimationClip& c, float from, float every, int wags, float degrees) {
  JointCurve& tail = c.curveFor(dog_joints::kTail);
  for (int i = 0; i < wags; ++i) {
    tail.rotation(from + every * static_cast<float>(i), {0.0f, 0.0f, i % 2 == 0 ? -degrees : degrees});
  }
}

std::shared_ptr<const AnimationClip> idle(float bob) {
  auto c = clip("Idle", 2.0f, true);
  shift(*c, dog_joints::kHips, {{0.0f, up(0.0f)}, {1.0f, up(bob)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(0.0f)}, {1.0f, aboutX(-3.0f)}});
  turn(*c, dog_joints::kEarLeft,
       {{0.0f, aboutX(0.0f)}, {1.1f, aboutX(0.0f)}, {1.2f, aboutX(-12.0f)}, {1.35f, aboutX(0.0f)}});
  wag(*c, 0.0f, 0.5f, 4, 24.0f);
  return c;
}

std::shared_ptr<const AnimationClip> idleLook(float bob) {
  auto c = clip("IdleLook", 3.0f, true);
  shift(*c, dog_joints::kHips, {{0.0f, up(0.0f)}, {1.5f, up(bob)}});
  turn(*c, dog_joints::kNeck,
       {{0.0f, {0, 0, 0}},
        {0.7f, {-6, 35, 0}},
        {1.4f, {-6, 35, 0}},
        {2.2f, {-4, -30, 0}},
        {2.7f, {-4, -30, 0}}});
  turn(*c, dog_joints::kHead, {{0.0f, {0, 0, 0}}, {0.9f, {0, 0, 12}}, {2.3f, {0, 0, -10}}});
  wag(*c, 0.0f, 0.75f, 4, 14.0f);
  return c;
}

std::shared_ptr<const AnimationClip> sit(const DogLook& look) {
  auto c = clip("Sit", 2.0f, true);
  const float drop = look.bodyLength * 0.28f + look.bodyHeight * 0.04f;
  shift(*c, dog_joints::kHips, {{0.0f, up(-drop)}, {1.0f, up(-drop + look.bodyHeight * 0.015f)}});
  turn(*c, dog_joints::kHips, {{0.0f, aboutX(-30.0f)}});
  pair(*c, true, {{0.0f, aboutX(30.0f)}}, {{0.0f, aboutX(0.0f)}});
  pair(*c, false, {{0.0f, aboutX(-75.0f)}}, {{0.0f, aboutX(115.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(-8.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, {-30, 0, -10}}, {1.0f, {-30, 0, 10}}});
  return c;
}

std::shared_ptr<const AnimationClip> sleep(const DogLook& look) {
  auto c = clip("Sleep", 3.0f, true);
  const float drop = dogBodyHeight(look) - look.bodyHeight * 0.5f;
  shift(*c, dog_joints::kHips, {{0.0f, up(-drop)}, {1.5f, up(-drop + look.bodyHeight * 0.03f)}});
  pair(*c, true, {{0.0f, aboutX(-82.0f)}}, {{0.0f, aboutX(0.0f)}});
  pair(*c, false, {{0.0f, aboutX(-70.0f)}}, {{0.0f, aboutX(125.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(38.0f)}});
  turn(*c, dog_joints::kHead, {{0.0f, {18, 0, 8}}});
  turn(*c, dog_joints::kTail, {{0.0f, {-40, 0, 70}}});
  turn(*c, dog_joints::kEarLeft, {{0.0f, aboutX(-15.0f)}});
  turn(*c, dog_joints::kEarRight, {{0.0f, aboutX(-15.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> walk(float bob) {
  auto c = clip("Walk", 0.9f, true);
  // Diagonal pairs move together: front left with back right.
  const float phases[4] = {0.0f, 0.5f, 0.5f, 0.0f};
  for (int leg = 0; leg < 4; ++leg) {
    stride(*c, leg, phases[leg], {{0.0f, -22.0f}, {0.5f, 22.0f}},
           {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.68f, 45.0f}, {0.88f, 8.0f}});
  }
  shift(*c, dog_joints::kHips,
        {{0.0f, up(0.0f)}, {0.225f, up(bob * 2.0f)}, {0.45f, up(0.0f)}, {0.675f, up(bob * 2.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(3.0f)}, {0.45f, aboutX(-3.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, {0, 0, -14}}, {0.45f, {0, 0, 14}}});
  return c;
}

std::shared_ptr<const AnimationClip> run(float bob) {
  auto c = clip("Run", 0.5f, true);
  const float phases[4] = {0.0f, 0.1f, 0.5f, 0.6f};
  for (int leg = 0; leg < 4; ++leg) {
    stride(*c, leg, phases[leg], {{0.0f, -45.0f}, {0.45f, 40.0f}},
           {{0.0f, 0.0f}, {0.45f, 10.0f}, {0.65f, 70.0f}, {0.9f, 20.0f}});
  }
  shift(*c, dog_joints::kHips, {{0.0f, up(0.0f)}, {0.25f, up(bob * 5.0f)}});
  turn(*c, dog_joints::kHips, {{0.0f, aboutX(-5.0f)}, {0.25f, aboutX(5.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(-8.0f)}, {0.25f, aboutX(-2.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, aboutX(-25.0f)}});
  turn(*c, dog_joints::kEarLeft, {{0.0f, aboutX(-25.0f)}});
  turn(*c, dog_joints::kEarRight, {{0.0f, aboutX(-25.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> jump(float bob) {
  auto c = clip("Jump", 0.6f, false);
  pair(*c, true,
       {{0.0f, aboutX(-10.0f)},
        {0.15f, aboutX(-55.0f)},
        {0.35f, aboutX(-40.0f)},
        {0.52f, aboutX(-18.0f)},
        {0.6f, aboutX(0.0f)}},
       {{0.0f, aboutX(30.0f)}, {0.15f, aboutX(0.0f)}, {0.35f, aboutX(55.0f)}, {0.6f, aboutX(0.0f)}});
  pair(*c, false,
       {{0.0f, aboutX(10.0f)},
        {0.15f, aboutX(55.0f)},
        {0.35f, aboutX(30.0f)},
        {0.52f, aboutX(8.0f)},
        {0.6f, aboutX(0.0f)}},
       {{0.0f, aboutX(40.0f)}, {0.15f, aboutX(0.0f)}, {0.35f, aboutX(45.0f)}, {0.6f, aboutX(0.0f)}});
  turn(*c, dog_joints::kHips,
       {{0.0f, aboutX(0.0f)},
        {0.15f, aboutX(-12.0f)},
        {0.35f, aboutX(0.0f)},
        {0.52f, aboutX(8.0f)},
        {0.6f, aboutX(0.0f)}});
  shift(*c, dog_joints::kHips, {{0.0f, up(-bob * 6.0f)}, {0.15f, up(bob * 2.0f)}, {0.6f, up(0.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, aboutX(0.0f)}, {0.2f, aboutX(20.0f)}, {0.6f, aboutX(0.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> swim(float bob) {
  auto c = clip("Swim", 1.0f, true);
  const float phases[4] = {0.0f, 0.5f, 0.25f, 0.75f};
  for (int leg = 0; leg < 2; ++leg) {
    stride(*c, leg, phases[leg], {{0.0f, -50.0f}, {0.5f, 15.0f}}, {{0.0f, 20.0f}, {0.5f, 75.0f}});
  }
  for (int leg = 2; leg < 4; ++leg) {
    stride(*c, leg, phases[leg], {{0.0f, 30.0f}, {0.5f, -12.0f}}, {{0.0f, 0.0f}, {0.5f, 40.0f}});
  }
  shift(*c, dog_joints::kHips, {{0.0f, up(0.0f)}, {0.5f, up(bob * 2.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(-25.0f)}});
  turn(*c, dog_joints::kHead, {{0.0f, aboutX(12.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, {-35, 0, -8}}, {0.5f, {-35, 0, 8}}});
  return c;
}

std::shared_ptr<const AnimationClip> bite(float bob) {
  auto c = clip("Bite", 0.5f, false);
  turn(*c, dog_joints::kNeck,
       {{0.0f, aboutX(0.0f)}, {0.12f, aboutX(18.0f)}, {0.25f, aboutX(30.0f)}, {0.5f, aboutX(0.0f)}});
  turn(*c, dog_joints::kHead,
       {{0.0f, aboutX(0.0f)}, {0.12f, aboutX(-18.0f)}, {0.25f, aboutX(4.0f)}, {0.5f, aboutX(0.0f)}});
  turn(*c, dog_joints::kJaw,
       {{0.0f, aboutX(0.0f)}, {0.12f, aboutX(38.0f)}, {0.24f, aboutX(0.0f)}, {0.5f, aboutX(0.0f)}});
  shift(*c, dog_joints::kShoulders,
        {{0.0f, Vector3::zero()}, {0.25f, {0.0f, -bob * 3.0f, bob * 8.0f}}, {0.5f, Vector3::zero()}});
  pair(*c, true, {{0.0f, aboutX(0.0f)}, {0.25f, aboutX(-18.0f)}, {0.5f, aboutX(0.0f)}},
       {{0.0f, aboutX(0.0f)}});
  turn(*c, dog_joints::kEarLeft, {{0.0f, aboutX(0.0f)}, {0.2f, aboutX(-30.0f)}, {0.5f, aboutX(0.0f)}});
  turn(*c, dog_joints::kEarRight, {{0.0f, aboutX(0.0f)}, {0.2f, aboutX(-30.0f)}, {0.5f, aboutX(0.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> bark() {
  auto c = clip("Bark", 0.8f, false);
  turn(*c, dog_joints::kNeck,
       {{0.0f, aboutX(0.0f)}, {0.1f, aboutX(-15.0f)}, {0.7f, aboutX(-15.0f)}, {0.8f, aboutX(0.0f)}});
  turn(*c, dog_joints::kJaw,
       {{0.0f, aboutX(0.0f)},
        {0.12f, aboutX(30.0f)},
        {0.22f, aboutX(0.0f)},
        {0.4f, aboutX(30.0f)},
        {0.5f, aboutX(0.0f)}});
  wag(*c, 0.0f, 0.2f, 4, 18.0f);
  return c;
}

std::shared_ptr<const AnimationClip> eat() {
  auto c = clip("Eat", 1.5f, false);
  turn(*c, dog_joints::kNeck,
       {{0.0f, aboutX(0.0f)}, {0.3f, aboutX(60.0f)}, {1.2f, aboutX(60.0f)}, {1.5f, aboutX(0.0f)}});
  turn(*c, dog_joints::kHead,
       {{0.0f, aboutX(0.0f)}, {0.3f, aboutX(22.0f)}, {1.2f, aboutX(22.0f)}, {1.5f, aboutX(0.0f)}});
  turn(*c, dog_joints::kJaw,
       {{0.3f, aboutX(0.0f)},
        {0.5f, aboutX(25.0f)},
        {0.7f, aboutX(0.0f)},
        {0.9f, aboutX(25.0f)},
        {1.1f, aboutX(0.0f)}});
  pair(*c, true, {{0.0f, aboutX(0.0f)}, {0.3f, aboutX(-12.0f)}, {1.2f, aboutX(-12.0f)}, {1.5f, aboutX(0.0f)}},
       {{0.0f, aboutX(0.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> happy(float bob) {
  auto c = clip("Happy", 1.2f, false);
  shift(*c, dog_joints::kHips,
        {{0.0f, up(0.0f)},
         {0.15f, up(bob * 8.0f)},
         {0.3f, up(0.0f)},
         {0.45f, up(bob * 8.0f)},
         {0.6f, up(0.0f)}});
  pair(*c, true,
       {{0.0f, aboutX(0.0f)},
        {0.15f, aboutX(-28.0f)},
        {0.3f, aboutX(0.0f)},
        {0.45f, aboutX(-28.0f)},
        {0.6f, aboutX(0.0f)}},
       {{0.0f, aboutX(0.0f)}});
  turn(*c, dog_joints::kJaw,
       {{0.0f, aboutX(0.0f)}, {0.2f, aboutX(16.0f)}, {1.0f, aboutX(16.0f)}, {1.2f, aboutX(0.0f)}});
  wag(*c, 0.0f, 0.15f, 8, 40.0f);
  return c;
}

std::shared_ptr<const AnimationClip> hurt() {
  auto c = clip("Hurt", 0.45f, false);
  turn(*c, dog_joints::kHips, {{0.0f, {0, 0, 0}}, {0.08f, {0, 0, 9}}, {0.45f, {0, 0, 0}}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(0.0f)}, {0.08f, aboutX(-22.0f)}, {0.45f, aboutX(0.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, aboutX(0.0f)}, {0.08f, aboutX(-55.0f)}, {0.45f, aboutX(0.0f)}});
  turn(*c, dog_joints::kEarLeft, {{0.0f, aboutX(0.0f)}, {0.08f, aboutX(-35.0f)}, {0.45f, aboutX(0.0f)}});
  turn(*c, dog_joints::kEarRight, {{0.0f, aboutX(0.0f)}, {0.08f, aboutX(-35.0f)}, {0.45f, aboutX(0.0f)}});
  return c;
}

std::shared_ptr<const AnimationClip> death(const DogLook& look) {
  auto c = clip("Death", 1.2f, false);
  const float drop = dogBodyHeight(look) - look.bodyHeight * 0.5f;
  turn(*c, dog_joints::kHips, {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 40}}, {1.2f, {0, 0, 88}}});
  shift(*c, dog_joints::kHips,
        {{0.0f, up(0.0f)}, {0.5f, up(-drop * 0.4f)}, {1.2f, {-look.bodyHeight * 0.1f, -drop, 0.0f}}});
  pair(*c, true, {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(-22.0f)}},
       {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(10.0f)}});
  pair(*c, false, {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(24.0f)}},
       {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(10.0f)}});
  turn(*c, dog_joints::kNeck, {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(12.0f)}});
  turn(*c, dog_joints::kJaw, {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(12.0f)}});
  turn(*c, dog_joints::kTail, {{0.0f, aboutX(0.0f)}, {1.2f, aboutX(-45.0f)}});
  return c;
}

}  // namespace

DogClips makeDogClips(const DogLook& look) {
  // Bobbing scales with the dog: a centimetre of breath for a dog half a metre thick.
  const float bob = look.bodyHeight * 0.02f;
  DogClips clips;
  clips.idle = idle(bob * 0.4f);
  clips.idleLook = idleLook(bob * 0.4f);
  clips.sit = sit(look);
  clips.sleep = sleep(look);
  clips.walk = walk(bob * 0.5f);
  clips.run = run(bob * 0.5f);
  clips.jump = jump(bob);
  clips.swim = swim(bob);
  clips.bite = bite(bob);
  clips.bark = bark();
  clips.eat = eat();
  clips.happy = happy(bob);
  clips.hurt = hurt();
  clips.death = death(look);
  return clips;
}

}  // namespace dogsim
