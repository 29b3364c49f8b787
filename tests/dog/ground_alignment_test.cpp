#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "dog/animal_rotation_to_terrain.h"
#include "dog/pivots.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "support/test_dog.h"

namespace dogsim::test {
namespace {

std::shared_ptr<AnimatorController> StandingController() {
  auto controller = std::make_shared<AnimatorController>("Stand");
  AnimatorStateMachine& base = controller->addLayer("Base Layer");
  base.setDefaultState(base.addState("Idle"));
  return controller;
}

/// A board of ground tilted by `degrees` about X (rising towards +Z) around the origin.
void Slope(float degrees) {
  GameObject* board = GameObject::create("Slope");
  board->transform().setRotation(Quaternion::euler(-degrees, 0.0f, 0.0f));
  board->transform().setPosition({0.0f, -0.5f, 0.0f});
  board->addComponent<BoxCollider>()->setSize({20.0f, 1.0f, 20.0f});
}

class GroundAlignment : public ::testing::Test {
 protected:
  /// A body-less animal with hip and chest markers, so only the alignment turns it.
  AnimalRotationToTerrain& Animal(Vector3 position, bool withChest = true) {
    GameObject* animal = GameObject::create("Animal");
    animal->transform().setPosition(position);
    animal->addComponent<Animator>(StandingController());
    Marker(*animal, "HipPivot", {0.0f, 0.5f, -0.4f});
    if (withChest) Marker(*animal, "ChestPivot", {0.0f, 0.5f, 0.4f});
    auto* align = animal->addComponent<AnimalRotationToTerrain>();
    align->PivotsRayInterval = -1;
    return *align;
  }
  static void Marker(GameObject& animal, const char* name, Vector3 at) {
    GameObject* marker = GameObject::create(name, &animal.transform());
    marker->transform().setLocalPosition(at);
    marker->addComponent<Pivots>()->multiplier = 3.0f;
  }
  static float Pitch(const AnimalRotationToTerrain& a) {
    const Vector3 forward = a.transform().forward();
    return std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z)) * 57.29578f;
  }
  static bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  }

  TestEngine t;
};

TEST_F(GroundAlignment, OnFlatGroundTheDogStaysLevel) {
  MakeGroundBox("Ground", {}, {20.0f, 1.0f, 20.0f});
  AnimalRotationToTerrain& a = Animal({});
  t.frames(60);
  EXPECT_NEAR(Pitch(a), 0.0f, 0.01f);
  EXPECT_NEAR(a.SurfaceNormal().y, 1.0f, 1e-4f);
}

TEST_F(GroundAlignment, OnAGentleSlopeTheDogLeansWithTheGround) {
  Slope(20.0f);
  AnimalRotationToTerrain& a = Animal({0.0f, 0.0f, 0.0f});
  t.frames(120);
  EXPECT_NEAR(Pitch(a), 20.0f, 1.5f);
  EXPECT_GT(a.slope, 0.0f) << "the chest is higher than the hip";
}

TEST_F(GroundAlignment, AHipOnlyAnimalFollowsTheHipHitsNormal) {
  Slope(15.0f);
  AnimalRotationToTerrain& a = Animal({}, false);
  t.frames(120);
  EXPECT_NEAR(Pitch(a), 15.0f, 1.5f);
}

TEST_F(GroundAlignment, UphillSteeperThanTheLimitAppliesNoTurn) {
  Slope(60.0f);
  AnimalRotationToTerrain& a = Animal({0.0f, 1.0f, 0.0f});
  t.frames(60);
  EXPECT_FALSE(a.frontray);
  EXPECT_NEAR(Pitch(a), 0.0f, 0.01f);
}

TEST_F(GroundAlignment, WhilePausedNothingTurns) {
  Slope(20.0f);
  AnimalRotationToTerrain& a = Animal({});
  Time::setTimeScale(0.0f);
  t.frames(60);
  EXPECT_EQ(a.transform().rotation(), Quaternion::identity());
}

TEST_F(GroundAlignment, FramesWithoutAnAnimationStepDoNotStackTheirTurns) {
  Slope(20.0f);
  AnimalRotationToTerrain& a = Animal({});
  a.gameObject().getComponent<Animator>()->setEnabled(false);
  t.frames(200);
  a.gameObject().getComponent<Animator>()->setEnabled(true);
  t.frames(1);
  EXPECT_LT(Pitch(a), 20.0f * 0.6f) << "one frame's share of the turn, not two hundred";
  EXPECT_TRUE(Finite(a.transform().rotation()));
}

TEST_F(GroundAlignment, OddSettingsNeverTurnTheDogIntoNotANumber) {
  MakeGroundBox("Ground", {}, {20.0f, 1.0f, 20.0f});
  AnimalRotationToTerrain& a = Animal({});
  a.PivotsRayInterval = 0;
  a.maxAngleSlope = 0.0f;
  a.transform().setRotation(Quaternion::euler(180.0f, 0.0f, 0.0f));
  t.frames(120);
  EXPECT_TRUE(Finite(a.transform().rotation()));
  EXPECT_TRUE(Finite(a.DeltaRotation));
}

}  // namespace
}  // namespace dogsim::test
