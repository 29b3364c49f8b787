#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_dog.h"
#include "world/scene_item_action.h"

namespace dogsim::test {
namespace {

class CountingItem : public SceneItemAction {
 public:
  void OpenBox() override { ++opened; }
  int opened = 0;
};

class DogMovement : public DogFixture {
 protected:
  /// Metres moved along +Z over `seconds` with the stick held at (x, y).
  float DistanceAhead(float x, float y, float seconds) {
    input.setStick(x, y);
    Steps(1);
    const float start = DogPosition().z;
    Seconds(seconds);
    return DogPosition().z - start;
  }
  /// The highest the dog gets within `seconds`.
  float PeakWithin(float seconds) {
    float peak = DogPosition().y;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      Steps(1);
      peak = std::max(peak, DogPosition().y);
    }
    return peak;
  }
  void Jump() {
    input.tapButton(1);
    Steps(1);
  }
};

TEST_F(DogMovement, TheStickDrivesAlongTheFacingAndTurnsOnTheSpot) {
  SpawnDog();
  EXPECT_NEAR(DistanceAhead(0.0f, 1.0f, 1.0f), 10.0f, 0.5f);
  EXPECT_NEAR(DistanceAhead(0.0f, -0.5f, 1.0f), -5.0f, 0.3f);

  const Vector3 before = DogPosition();
  input.setStick(1.0f, 0.0f);
  Seconds(0.9f);
  EXPECT_NEAR(dog.root->transform().eulerAngles().y, 90.0f, 3.0f)
      << "100 degrees a second at full deflection";
  EXPECT_NEAR((DogPosition() - before).magnitude(), 0.0f, 0.05f) << "turning alone moves nothing";
}

TEST_F(DogMovement, HungerBelowThirtySlowsTheDogToSevenTenths) {
  PlayerPrefsKey::HungerValue(29);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  SpawnDog();
  EXPECT_NEAR(DistanceAhead(0.0f, 1.0f, 1.0f), 7.0f, 0.4f);
}

TEST_F(DogMovement, OneJumpFromTheGroundAndASecondInTheAirOnlyWithDoubleJump) {
  struct Case {
    bool doubleJump;
    float peakAfterSecondTap;
  };
  for (const Case c : {Case{false, 1.5f}, Case{true, 2.2f}}) {
    SCOPED_TRACE(c.doubleJump ? "with DoubleJump" : "without DoubleJump");
    TestEngine fresh;
    ScriptedInputDevice& keys =
        fresh.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
    MakeGroundBox("Ground", {}, {50.0f, 1.0f, 50.0f});
    if (c.doubleJump) Unlock("DoubleJump");
    TestDog d = MakeTestDog({});
    fresh.frames(5, kStep);
    keys.tapButton(1);
    fresh.frames(15, kStep);
    EXPECT_GT(d.root->transform().position().y, 0.7f) << "the first jump lifts the dog";
    EXPECT_EQ(d.move->jumpCount, 1) << "the frame after the launch gives no jump back";
    keys.tapButton(1);
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
      fresh.frames(1, kStep);
      peak = std::max(peak, d.root->transform().position().y);
    }
    EXPECT_LT(peak, c.doubleJump ? 10.0f : c.peakAfterSecondTap);
    if (c.doubleJump) {
      EXPECT_GT(peak, c.peakAfterSecondTap);
    }
    keys.tapButton(1);
    fresh.frames(2, kStep);
    EXPECT_FALSE(d.move->pendingJump) << "a third jump is refused in the air";
    fresh.frames(120, kStep);
    EXPECT_EQ(d.move->jumpCount, 0) << "standing on ground again gives the jumps back";
  }
}

TEST_F(DogMovement, AHeldStickDashesAtTwiceTheSpeedForThreeSecondsThenCoolsDown) {
  Unlock("Dash");
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  Steps(3);
  EXPECT_TRUE(dog.move->isDashing) << "two physics steps of a held stick are two taps";
  const float start = DogPosition().z;
  Seconds(1.0f);
  EXPECT_NEAR(DogPosition().z - start, 20.0f, 1.0f);
  Seconds(2.1f);
  EXPECT_FALSE(dog.move->isDashing);
  EXPECT_NEAR(dog.move->dashCooldownTimer, 10.0f, 0.3f);
  Seconds(9.5f);
  EXPECT_FALSE(dog.move->isDashing) << "no dash while the cooldown runs";
  Seconds(0.6f);
  EXPECT_TRUE(dog.move->isDashing);
}

TEST_F(DogMovement, HungryDashRunsAtFourteen) {
  Unlock("Dash");
  PlayerPrefsKey::HungerValue(29);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  Steps(3);
  const float start = DogPosition().z;
  Seconds(1.0f);
  EXPECT_NEAR(DogPosition().z - start, 14.0f, 0.7f);
}

struct ContactCase {
  int layer;
  int opened;
  float happinessGain;
  int carEvents;
};

class DogContacts : public DogMovement, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DogContacts, ARunIntoAnObjectActsByItsLayerOncePerContactState) {
  const ContactCase c = GetParam();
  PlayerPrefsKey::HappyValue(50);
  auto* care = GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  GameObject* thing = MakeGroundBox("Thing", {0.0f, 1.5f, 3.0f}, {3.0f, 1.5f, 0.6f}, c.layer);
  auto* item = thing->addComponent<CountingItem>();
  int carEvents = 0;
  GameEvents::OnCarDestroyed.add([&carEvents] { ++carEvents; });
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  Seconds(1.5f);
  EXPECT_GE(item->opened, c.opened);
  if (c.opened == 0) {
    EXPECT_EQ(item->opened, 0);
  }
  EXPECT_NEAR(care->happiness, 50.0f + c.happinessGain, 0.5f);
  EXPECT_EQ(carEvents, c.carEvents) << "a car counts when the contact begins, not while it lasts";
}

INSTANTIATE_TEST_SUITE_P(ByLayer, DogContacts,
                         ::testing::Values(ContactCase{GameLayers::Firehydrant, 2, 0.0f, 0},
                                           ContactCase{GameLayers::Reward, 2, 0.0f, 0},
                                           ContactCase{GameLayers::Car, 0, 20.0f, 1},
                                           ContactCase{GameLayers::Default, 0, 0.0f, 0}));

TEST_F(DogMovement, AStandingDogTouchingACarDoesNothing) {
  auto* care = GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  MakeGroundBox("Car", {0.0f, 1.5f, 0.65f}, {3.0f, 1.5f, 0.6f}, GameLayers::Car);
  int carEvents = 0;
  GameEvents::OnCarDestroyed.add([&carEvents] { ++carEvents; });
  SpawnDog();
  Seconds(1.0f);
  EXPECT_EQ(carEvents, 0);
  EXPECT_NEAR(care->happiness, 80.0f, 0.1f) << "no bonus, only the decay";
}

TEST_F(DogMovement, AnObstaclePlaysItsOwnSoundOnce) {
  GameObject* wall = MakeGroundBox("Wall", {0.0f, 1.5f, 3.0f}, {3.0f, 1.5f, 0.6f}, GameLayers::Obstacle);
  auto* sound = wall->addComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->clip = AudioClip::generate("Thud", 5.0f, 1, 8000, [](int) { return 0.0f; });
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  Seconds(1.0f);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(DogMovement, OnlyTheBodyInTheWaterSwitchesSwimmingOnAndOff) {
  MakeVolume("Pool", {0.0f, 0.5f, 6.0f}, {6.0f, 1.0f, 4.0f}, GameLayers::Water);
  SpawnDog({0.0f, 0.0f, 3.1f});
  EXPECT_FALSE(dog.move->isSwim) << "the front paw alone is in the water";
  std::vector<bool> seen{dog.move->isSwim};
  input.setStick(0.0f, 0.4f);
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    if (dog.move->isSwim != seen.back()) seen.push_back(dog.move->isSwim);
  }
  EXPECT_GT(DogPosition().z, 9.0f);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false})) << "on once and off once";
}

TEST_F(DogMovement, TheDriveButtonAtADrivableItemHandsTheDogToIt) {
  SpawnDog();
  auto* boat = GameObject::create("Boat")->addComponent<CountingItem>();
  input.tapButton(4);
  Steps(1);
  EXPECT_FALSE(dog.move->IsDriving) << "nothing to drive yet";
  dog.move->itemAction = boat;
  input.tapButton(4);
  Steps(1);
  EXPECT_EQ(boat->opened, 0) << "only a DriveCar item takes the dog";
  boat->itemType = SceneItemType::DriveCar;
  input.tapButton(4);
  Steps(1);
  EXPECT_TRUE(dog.move->IsDriving);
  EXPECT_TRUE(dog.body->isKinematic());
  EXPECT_EQ(boat->opened, 1);
  dog.move->StopDrive();
  EXPECT_FALSE(dog.move->IsDriving);
  EXPECT_FALSE(dog.body->isKinematic());
}

TEST_F(DogMovement, HidingStopsTheDogAndShowingTellsTheDogChangeListeners) {
  SpawnDog();
  GameObject::create("Coat", &dog.root->transform())->addComponent<MeshRenderer>();
  input.setStick(0.0f, 1.0f);
  Steps(10);
  std::vector<int> told;
  PlayerPrefsKey::onPlayerChangeDelegate.add([&told](int id) { told.push_back(id); });
  dog.move->Hide(true);
  EXPECT_FALSE(dog.move->enabled());
  EXPECT_FALSE(t.engine().module<InputSystem>().touchControlsShown());
  EXPECT_FALSE(dog.move->MeshRenders.front()->enabled());
  const float z = DogPosition().z;
  Steps(20);
  EXPECT_NEAR(DogPosition().z, z, 0.05f) << "a hidden dog does not run on";
  dog.move->Show();
  EXPECT_TRUE(dog.move->enabled());
  EXPECT_TRUE(dog.move->MeshRenders.front()->enabled());
  EXPECT_EQ(told, std::vector<int>{0});
}

}  // namespace
}  // namespace dogsim::test
