/*
 * Tests a flock of birds that rests until a dog enters its trigger volume, flies up, and settles
 * again. MakeFlock builds the bird template, the volume, the resting point and the flock; the
 * birds themselves appear once frames run. Tests then move the dog or a single bird by setting its
 * position and step a few frames, so that the trigger notices the change. Switching a bird's Flock
 * component on or off is what makes it fly or rest.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/world_fixture.h"
#include "world/flock.h"
#include "world/global_flock.h"

namespace dogsim::test {
namespace {

/// A flock of `birds` birds around (0, 3, 20), their steering on or off,
/// with a trigger volume over its flight box that the dog can walk into.
class Flocks : public WorldFixture {
 protected:
  // The trigger spans 7, 4 and 7 m either side of the centre, one metre more than the flight
  // limits on each axis. It reaches from y = -1 to y = 7, so a dog on the ground can enter it.
  // Avoidance and steering are separate switches, which lets a test hold the birds still or leave
  // the dog out of play.
  GlobalFlock& MakeFlock(int birds, bool avoidance, bool steering) {
    t.engine().resources().registerTemplate("Test/Bird", [steering](GameObject& root) {
      root.setTag("Pigeon");
      auto* body = root.addComponent<SphereCollider>();
      body->setRadius(0.2f);
      body->setIsTrigger(true);
      // A kinematic body takes part in triggers but does not fall, so a bird with its steering off
      // stays where it was put.
      root.addComponent<Rigidbody>()->setIsKinematic(true);
      auto wings = std::make_shared<AnimatorController>("Wings");
      wings->addBool("Fly");
      wings->addLayer("Base Layer").addState("Flap");
      root.addComponent<Animator>(wings);
      root.addComponent<Flock>()->setEnabled(steering);
    });
    GameObject* object = GameObject::create("Flock");
    object->transform().setPosition({0.0f, 3.0f, 20.0f});
    auto* volume = object->addComponent<BoxCollider>();
    volume->setSize({14.0f, 8.0f, 14.0f});
    volume->setIsTrigger(true);
    rest = GameObject::create("Rest");
    rest->transform().setPosition({1.0f, 0.5f, 21.0f});
    auto* sound = object->addComponent<AudioSource>();
    sound->playOnAwake = false;
    sound->clip = AudioClip::generate("Flap", 0.5f, 1, 8000, [](int) { return 0.1f; });
    AddQuestMessage(*object, "Birds:TakeOff");
    flock = object->addComponent<GlobalFlock>();
    // The flock's fields are filled in before its first frame, because the birds are created from
    // them.
    flock->birdPrefab = Resources::Load("Test/Bird");
    flock->numBirds = birds;
    flock->flightLimits = {6.0f, 3.0f, 6.0f};
    flock->playerAvoidance = avoidance;
    flock->returnPos = &rest->transform();
    return *flock;
  }
  int Steering() const {
    int on = 0;
    for (const auto& bird : flock->allBirds) on += bird->getComponent<Flock>()->enabled() ? 1 : 0;
    return on;
  }
  // Setting the position skips all the ground between, and the frames after it let the trigger
  // report the entry or the exit.
  void DogTo(Vector3 where) {
    dog->transform().setPosition(where);
    Steps(3);
  }

  GlobalFlock* flock = nullptr;
  GameObject* rest = nullptr;
};

TEST_F(Flocks, TheDogTakesTheBirdsUpAndSendsTheFirstMessageOnEachEntry) {
  MakeFlock(12, true, false);
  QuestMessageCount quest("Birds:TakeOff");
  SpawnDog();
  ASSERT_EQ(flock->allBirds.size(), 12u);
  EXPECT_EQ(flock->goalPos, rest->transform().position());

  DogTo({0.0f, 0.0f, 18.0f});
  // The birds were made with steering off, so all twelve can only have been switched on by the
  // dog's arrival.
  EXPECT_EQ(Steering(), 12);
  EXPECT_TRUE(flock->allBirds.front()->getComponent<Animator>()->getBool("Fly"));
  EXPECT_TRUE(flock->playerAlert);
  EXPECT_TRUE(flock->takeoffAud->isPlaying());
  // Each collider of the dog can enter the trigger on its own, but the message must be sent once
  // for the whole dog.
  EXPECT_EQ(quest.count, 1) << "one entry of a dog of several colliders";

  DogTo({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(flock->playerAlert);
  EXPECT_EQ(flock->goalPos, rest->transform().position());

  DogTo({0.0f, 0.0f, 18.0f});
  EXPECT_EQ(quest.count, 2);
}

TEST_F(Flocks, ABirdFlyingBackIntoTheVolumeLands) {
  MakeFlock(1, true, true);
  Steps(2);
  GameObject& bird = *flock->allBirds.front();
  // The bird is first taken 20 m away, well outside the trigger, so that its return counts as a
  // fresh entry.
  bird.transform().setPosition({0.0f, 3.0f, 40.0f});
  Steps(2);
  // Steering and the Fly flag are set by hand, so it is certain that a flying bird comes back and
  // that the landing clears both.
  bird.getComponent<Flock>()->setEnabled(true);
  bird.getComponent<Animator>()->setBool("Fly", true);
  bird.transform().setPosition({0.0f, 3.0f, 20.0f});
  Steps(2);
  EXPECT_FALSE(bird.getComponent<Flock>()->enabled());
  EXPECT_FALSE(bird.getComponent<Animator>()->getBool("Fly"));
}

TEST_F(Flocks, ABirdOutsideTheBoxAlwaysTurnsBackAtANewRandomSpeed) {
  MakeFlock(1, false, true);
  Steps(2);
  GameObject& bird = *flock->allBirds.front();
  auto* steering = bird.getComponent<Flock>();
  bird.transform().setPosition({0.0f, 3.0f, 40.0f});
  // The bird starts out facing directly away from the centre, the worst case for turning back.
  bird.transform().setRotation(Quaternion::lookRotation(Vector3::forward()));
  const Vector3 centre = flock->transform().position();
  // The result is -1 when the bird faces away from the centre and 1 when it faces straight at it,
  // so a rising value means it is turning back.
  auto facing = [&] {
    return Vector3::dot(bird.transform().forward(), (centre - bird.transform().position()).normalized());
  };
  float before = facing();
  float lastSpeed = steering->speed;
  int newSpeeds = 0;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    EXPECT_TRUE(steering->turning);
    const float now = facing();
    EXPECT_GT(now, before) << "frame " << i;
    before = now;
    EXPECT_GE(steering->speed, steering->minSpeed);
    EXPECT_LE(steering->speed, steering->maxSpeed);
    EXPECT_FLOAT_EQ(bird.getComponent<Animator>()->speed(), steering->speed) << "wings beat with the speed";
    newSpeeds += steering->speed != lastSpeed ? 1 : 0;
    lastSpeed = steering->speed;
  }
  EXPECT_GT(before, 0.9f) << "it faces the centre";
  // The speed is drawn at random each frame, so a few of the 30 draws may repeat the one before
  // without failing the test.
  EXPECT_GE(newSpeeds, 25);
}

TEST_F(Flocks, AFlyingFlockStaysAboutItsFlightBox) {
  MakeFlock(38, false, true);
  // 30 seconds at 30 frames a second are about 900 frames, time enough for birds to cross the box
  // and turn round.
  t.seconds(30.0f, 1.0f / 30.0f);
  const Vector3 centre = flock->transform().position();
  for (const auto& bird : flock->allBirds) {
    const Vector3 off = bird->transform().position() - centre;
    // Birds turn back only after leaving the box, so each axis allows 4 m of overshoot beyond its
    // limit.
    EXPECT_LT(std::abs(off.x), 6.0f + 4.0f);
    EXPECT_LT(std::abs(off.y), 3.0f + 4.0f);
    EXPECT_LT(std::abs(off.z), 6.0f + 4.0f);
  }
  EXPECT_NE(flock->goalPos, rest->transform().position()) << "an idle flock picks goals of its own";
}

TEST_F(Flocks, BirdsAreCreatedWithinTheFlightBox) {
  // With steering off the birds have not moved from where they were created, so the limits are
  // checked without any slack.
  MakeFlock(38, true, false);
  Steps(1);
  const Vector3 centre = flock->transform().position();
  for (const auto& bird : flock->allBirds) {
    const Vector3 off = bird->transform().position() - centre;
    EXPECT_LE(std::abs(off.x), 6.0f);
    EXPECT_LE(std::abs(off.y), 3.0f);
    EXPECT_LE(std::abs(off.z), 6.0f);
    EXPECT_EQ(bird->transform().parent(), &flock->transform());
  }
}

}  // namespace
}  // namespace dogsim::test
