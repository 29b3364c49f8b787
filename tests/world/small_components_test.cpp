/*
 * Tries out small independent components, one or two tests for each: a ball that removes itself, a
 * delayed sound, a fan, random speeds and colours, and a first-person look and walk. A test adds
 * the component to a bare object, sets its fields, runs short fixed frames and reads the result.
 * Fields are set before the first frame, since several components take their values when they
 * start. Pointer and stick input comes from a scripted device that belongs to the engine.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/color_hsv.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_dog.h"
#include "support/test_engine.h"
#include "world/anim_speed_random.h"
#include "world/audio_timer.h"
#include "world/color_random.h"
#include "world/fps_camera.h"
#include "world/fps_movement.h"
#include "world/projectile.h"
#include "world/rotatefan.h"

namespace dogsim::test {
namespace {

class SmallComponents : public ::testing::Test {
 protected:
  void Steps(int count) { t.frames(count, 0.02f); }

  TestEngine t;
  // The engine owns the device and this is only a reference to it. It must be declared after the
  // engine, because members are initialised in the order of declaration and this one needs the
  // engine's input module.
  ScriptedInputDevice& input =
      t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
};

TEST_F(SmallComponents, APitchedBallGoesAfterFiveSeconds) {
  // The reference turns false once the object is destroyed, so it can be tested after the ball is
  // gone. The checks at 4.9 s and 5.1 s enclose the five seconds from both sides.
  Ref<GameObject> ball = GameObject::create("Ball");
  ball->addComponent<Projectile>();
  t.seconds(4.9f, 0.02f);
  EXPECT_TRUE(ball);
  t.seconds(0.2f, 0.02f);
  EXPECT_FALSE(ball);
}

/// A delayed sound two seconds after its object appears.
class DelayedSound : public SmallComponents {
 protected:
  DelayedSound() {
    GameObject* bell = GameObject::create("Bell");
    // The object stays inactive while it is put together, so the timer does not start before its
    // sound and start time are set. Activation at the end begins the two seconds.
    bell->setActive(false);
    sound = bell->addComponent<AudioSource>();
    // Keeps the source from playing by itself on activation, so a playing sound can only come from
    // the timer.
    sound->playOnAwake = false;
    sound->clip = AudioClip::generate("Ding", 1.0f, 1, 8000, [](int) { return 0.1f; });
    timer = bell->addComponent<audioTimer>();
    timer->AudioFile = sound;
    timer->StartTime = 2.0f;
    bell->setActive(true);
  }

  AudioSource* sound = nullptr;
  audioTimer* timer = nullptr;
};

TEST_F(DelayedSound, PlaysAfterItsStartTime) {
  t.seconds(1.9f, 0.02f);
  EXPECT_FALSE(sound->isPlaying());
  t.seconds(0.2f, 0.02f);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(DelayedSound, SwitchedOffBeforeItsTimeStaysSilent) {
  t.seconds(1.0f, 0.02f);
  timer->setEnabled(false);
  // The total of 3 s goes well past the start time of 2 s, so the silence comes from the timer
  // being off and not from stopping too early.
  t.seconds(2.0f, 0.02f);
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SmallComponents, AFanTurnsItsSpeedInDegreesEveryFrame) {
  GameObject* fan = GameObject::create("Fan");
  fan->addComponent<Rotatefan>()->speed = 5.0f;
  // The speed is applied per frame and not per second: 10 frames of 5 degrees give 50, whatever
  // their length. Scaled by the 0.05 s frames it would be only 2.5.
  t.frames(10, 0.05f);
  EXPECT_NEAR(fan->transform().localEulerAngles().z, 50.0f, 1e-3f);
}

TEST_F(SmallComponents, AnimationsStartAtARandomSpeedWithinTheRange) {
  std::vector<AnimSpeedRandom*> props;
  for (int i = 0; i < 20; ++i) {
    GameObject* prop = GameObject::create("Prop");
    prop->addComponent<Animator>();
    auto* random = prop->addComponent<AnimSpeedRandom>();
    random->minSpeed = 0.5f;
    random->maxSpeed = 1.5f;
    props.push_back(random);
  }
  Steps(1);
  // Both start outside the allowed range, 2.0 above it and 0.0 below, so the first prop replaces
  // them.
  float lowest = 2.0f;
  float highest = 0.0f;
  for (AnimSpeedRandom* p : props) {
    EXPECT_FLOAT_EQ(p->getComponent<Animator>()->speed(), p->speed);
    lowest = std::min(lowest, p->speed);
    highest = std::max(highest, p->speed);
  }
  EXPECT_GE(lowest, 0.5f);
  EXPECT_LE(highest, 1.5f);
  // The speeds are random, so only their spread is checked. With 20 draws over a range of 1.0, a
  // spread of 0.2 or less is extremely unlikely unless the props share one value.
  EXPECT_GT(highest - lowest, 0.2f) << "the props do not all move in step";
}

TEST_F(SmallComponents, ARandomColourIsBrightAndFullySaturated) {
  GameObject* prop = GameObject::create("Prop");
  auto* renderer = prop->addComponent<MeshRenderer>(Material::colored(Color::hex(0x808080)));
  prop->addComponent<ColorRandom>();
  Steps(1);
  const Color c = renderer->material.color;
  // In a fully saturated colour the smallest channel is 0, and the largest equals its brightness.
  // The starting grey has about 0.5 in all three, so it would fail the second check if the colour
  // were not replaced.
  EXPECT_GE(std::max({c.r, c.g, c.b}), 0.5f);
  EXPECT_NEAR(std::min({c.r, c.g, c.b}), 0.0f, 1e-5f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST_F(SmallComponents, TheFirstPersonLookTurnsWithTheMouseAndTiltsWithinItsLimits) {
  GameObject* body = GameObject::create("Body");
  body->addComponent<FpsCamera>();
  GameObject* head = GameObject::create("Head", &body->transform());
  head->addComponent<FpsCamera>()->axes = FpsCamera::RotationAxes::MouseY;
  // The first move only sets where the pointer starts. The look follows the difference between
  // frames, so the next move counts as 30 pixels and not 530.
  input.pointerMove({500.0f, 300.0f});
  Steps(1);
  input.pointerMove({530.0f, 300.0f});
  Steps(1);
  EXPECT_NEAR(body->transform().localEulerAngles().y, 30.0f, 1e-3f) << "30 pixels: 3 axis units, 10 each";

  input.pointerMove({530.0f, 320.0f});
  Steps(1);
  // Moving the pointer up by 20 pixels gives 2 axis units and so 20 degrees, counted negative. A
  // further 680 pixels would lead to -700, which the limit holds at -45.
  EXPECT_FLOAT_EQ(head->getComponent<FpsCamera>()->rotationX, -20.0f);
  input.pointerMove({530.0f, 1000.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(head->getComponent<FpsCamera>()->rotationX, -45.0f) << "tilted no further than the limit";
}

TEST_F(SmallComponents, TheFirstPersonWalkerWalksAtItsSpeedAndStandsOnTheGround) {
  MakeGroundBox("Ground", {}, {100.0f, 1.0f, 100.0f});
  GameObject* walker = GameObject::create("Walker");
  walker->transform().setPosition({0.0f, 2.0f, 0.0f});
  walker->addComponent<FpsMovement>();
  // The two halves form a stick of length 0.99, so one second covers about 5.9 units at a speed of
  // 6. Height is left out of that sum because the walker also drops from 2 to the ground
  // meanwhile.
  input.setStick(0.7f, 0.7f);
  t.seconds(1.0f, 0.02f);
  const Vector3 at = walker->transform().position();
  EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 6.0f, 0.2f)
      << "full diagonal stick is limited to the speed";
  EXPECT_NEAR(at.y, 0.3f, 0.05f) << "it came down onto the ground and stays on it";
}

}  // namespace
}  // namespace dogsim::test
