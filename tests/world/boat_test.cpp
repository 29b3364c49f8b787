#include <cmath>

#include <gtest/gtest.h>

#include "core/game_layers.h"
#include "platform/animation/animator.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/quest/message_sender.h"
#include "support/heard_messages.h"
#include "support/outdoor_dog_rig.h"
#include "support/test_dog.h"
#include "world/scen_drive_car_action.h"
#include "world/ship_controller.h"
#include "world/ship_float_ai.h"

namespace dogsim::test {
namespace {

constexpr float kLakeBed = -2.0f;
constexpr Vector3 kBoatStart{0.0f, -0.3f, 6.0f};

/// A lake (bed at y = -2, water volume up to y = 1, surface at 0) with the
/// boat afloat on it and the dog on the bed under the boat's helm.
class BoatRide : public ::testing::Test, public OutdoorDogRig {
 protected:
  BoatRide() {
    MakeGroundBox("LakeBed", {0.0f, kLakeBed, 0.0f}, {120.0f, 1.0f, 120.0f});
    MakeVolume("Lake", {0.0f, -0.5f, 0.0f}, {120.0f, 3.0f, 120.0f}, GameLayers::Water);
    boat = Resources::Instantiate(Resources::Load("World/Vehicles/Boat"), kBoatStart, Quaternion::identity());
    helm = boat->getComponentInChildren<ScenDriveCarAction>();
    ship = boat->getComponent<ShipController>();
    floating = boat->getComponent<ShipFloatAI>();
    SpawnDog({0.0f, kLakeBed, kBoatStart.z});
    Steps(5);
  }

  bool Swims() const { return AnimatorBool("Swim"); }
  bool AnimatorBool(const char* name) const { return dog().getComponent<Animator>()->getBool(name); }
  Vector3 BoatPosition() const { return boat->transform().position(); }
  void Board() {
    ASSERT_TRUE(Click("DriveCarButton"));
    Steps(1);
    ASSERT_TRUE(move().IsDriving);
  }

  GameObject* boat = nullptr;
  ScenDriveCarAction* helm = nullptr;
  ShipController* ship = nullptr;
  ShipFloatAI* floating = nullptr;
};

TEST_F(BoatRide, TheDriveButtonSeatsTheDogAndTheSteeringTakesOverASecondLater) {
  boat->addComponent<MessageSender>()->messagesToSend = {{"Sail", "Boat", {}}};
  HeardMessages sailed("Sail");
  ASSERT_TRUE(Shown("DriveCarButton")) << "the dog reached the helm";
  EXPECT_EQ(move().itemAction.get(), helm);
  Board();
  EXPECT_TRUE(helm->isDrive);
  EXPECT_TRUE(move().rig->isKinematic());
  EXPECT_FALSE(move().enabled());
  EXPECT_FALSE(helm->itemCollider->enabled());
  EXPECT_EQ(dog().transform().parent(), &helm->transform());
  EXPECT_NEAR((dog().transform().localPosition() - Vector3{0.0f, 0.8f, -0.3f}).magnitude(), 0.0f, 1e-4f);
  EXPECT_TRUE(AnimatorBool("Drive"));
  EXPECT_FALSE(ship->enabled());

  Seconds(0.5f);
  ASSERT_TRUE(Click("DriveCarButton")) << "the button stays up at the helm";
  Steps(1);
  EXPECT_TRUE(move().IsDriving) << "a press while boarding does nothing";
  EXPECT_FALSE(ship->enabled());
  EXPECT_FALSE(t.log().contains("--------------StopDrive-------------------"));

  EXPECT_TRUE(sailed.parameters.empty());
  Seconds(0.55f);
  EXPECT_TRUE(ship->enabled());
  EXPECT_EQ(sailed.parameters, std::vector<std::string>{"Boat"}) << "steering on sends message 0";
  const Vector3 before = BoatPosition();
  input.setStick(0.0f, 1.0f);
  Seconds(1.0f);
  input.setStick(0.0f, 0.0f);
  Steps(1);
  EXPECT_NEAR(BoatPosition().z - before.z, 10.0f, 0.8f) << "cruising speed along the bow";
  EXPECT_NEAR((dog().transform().localPosition() - Vector3{0.0f, 0.8f, -0.3f}).magnitude(), 0.0f, 1e-3f)
      << "the dog rides in its seat";
}

TEST_F(BoatRide, TheStickTurnsTheBoatOncePerFrameByTheFixedStep) {
  Board();
  Seconds(1.1f);
  input.setStick(1.0f, 0.0f);
  const int frames = 30;
  t.frames(frames, 1.0f / 60.0f);
  input.setStick(0.0f, 0.0f);
  EXPECT_NEAR(boat->transform().eulerAngles().y, frames * 100.0f * 0.02f, 1.0f)
      << "60 degrees after half a second at 60 frames a second";
}

TEST_F(BoatRide, LeavingPutsTheDogHalfAUnitToItsLeftSwimmingAndGivesItBackItsControlsASecondLater) {
  Board();
  Seconds(1.1f);
  boat->transform().setRotation(Quaternion::euler({0.0f, 90.0f, 0.0f}));
  Steps(1);
  const Vector3 seat = dog().transform().position();
  const Vector3 left = -dog().transform().right();
  ASSERT_TRUE(Click("DriveCarButton"));
  Steps(1);
  EXPECT_TRUE(t.log().contains("--------------StopDrive-------------------"));
  EXPECT_FALSE(ship->enabled());
  EXPECT_FALSE(helm->isDrive);
  EXPECT_FALSE(move().IsDriving);
  EXPECT_FALSE(move().rig->isKinematic());
  EXPECT_EQ(dog().transform().parent(), nullptr);
  EXPECT_TRUE(Swims());
  EXPECT_FALSE(AnimatorBool("Drive"));
  const Vector3 moved = dog().transform().position() - seat;
  EXPECT_NEAR(moved.x, left.x * 0.5f, 0.05f);
  EXPECT_NEAR(moved.z, left.z * 0.5f, 0.05f);
  EXPECT_FALSE(move().enabled()) << "the controls come back only after a second";
  Seconds(1.05f);
  EXPECT_TRUE(move().enabled());
  EXPECT_TRUE(helm->itemCollider->enabled());
}

TEST_F(BoatRide, AfterLeavingTheBoatCannotPullTheDogBackAboardFromAfar) {
  Board();
  Seconds(1.1f);
  ASSERT_TRUE(Click("DriveCarButton"));
  Steps(1);
  EXPECT_EQ(move().itemAction.get(), nullptr);
  EXPECT_FALSE(Shown("DriveCarButton"));
  // The boat drifts off before its boarding volume is back.
  boat->transform().setPosition(BoatPosition() + Vector3{30.0f, 0.0f, 0.0f});
  Seconds(1.5f);
  EXPECT_FALSE(Shown("DriveCarButton"));
  input.tapButton(4);
  Steps(2);
  EXPECT_FALSE(move().IsDriving);
  EXPECT_FALSE(helm->isDrive);
  EXPECT_EQ(dog().transform().parent(), nullptr);
}

TEST_F(BoatRide, SwimmingAwayFromTheHelmTakesTheDriveButtonAway) {
  input.setStick(0.0f, -1.0f);
  Seconds(1.5f);
  input.setStick(0.0f, 0.0f);
  Steps(2);
  EXPECT_FALSE(Shown("DriveCarButton"));
  EXPECT_EQ(move().itemAction.get(), nullptr);
  input.tapButton(4);
  Steps(2);
  EXPECT_FALSE(move().IsDriving);
}

/// A lake with a boat and no dog aboard: where the boat rests after a while.
struct FloatCase {
  const char* name;
  bool dogSet;
  bool dogInWater;
  bool floats;
};

class BoatBuoyancy : public ::testing::TestWithParam<FloatCase>, public OutdoorDogRig {};

TEST_P(BoatBuoyancy, TheBoatFloatsOnlyWhileTheDogItWatchesIsInTheWater) {
  const FloatCase c = GetParam();
  MakeGroundBox("Shore", {-20.0f, 0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  MakeGroundBox("LakeBed", {0.0f, kLakeBed, 0.0f}, {120.0f, 1.0f, 120.0f});
  MakeVolume("Lake", {10.0f, -0.5f, 0.0f}, {20.0f, 3.0f, 40.0f}, GameLayers::Water);
  GameObject* boat = Resources::Instantiate(Resources::Load("World/Vehicles/Boat"), {10.0f, 0.5f, 0.0f},
                                            Quaternion::identity());
  auto* floating = boat->getComponent<ShipFloatAI>();
  SpawnDog(c.dogInWater ? Vector3{14.0f, kLakeBed, 8.0f} : Vector3{-20.0f, 0.5f, 0.0f});
  if (c.dogSet) floating->PMC = &move();
  Seconds(4.0f);
  EXPECT_EQ(move().isSwim, c.dogInWater);
  const float keel = boat->transform().position().y;
  if (c.floats) {
    EXPECT_NEAR(keel, -0.3f, 0.12f) << "the keel rests 0.3 under the surface";
  } else {
    EXPECT_LT(keel, -1.5f) << "the boat sank to the bed";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BoatBuoyancy,
                         ::testing::Values(FloatCase{"NoDogWatched", false, false, true},
                                           FloatCase{"DogInTheWater", true, true, true},
                                           FloatCase{"DogOnTheShore", true, false, false}),
                         [](const ::testing::TestParamInfo<FloatCase>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(BoatRide, AFloatHeightOfZeroIsReportedOnceAndLeavesTheBoatWhole) {
  floating->floatHeight = 0.0f;
  Seconds(1.0f);
  const Vector3 keel = BoatPosition();
  EXPECT_TRUE(std::isfinite(keel.y)) << "no lift divided by zero";
  EXPECT_EQ(t.log().count("[ShipFloatAI] floatHeight 0 on Boat(Clone) is not above 0; using 1"), 1u);
}

}  // namespace
}  // namespace dogsim::test
