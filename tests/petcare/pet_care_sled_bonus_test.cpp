#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/resources.h"
#include "support/outdoor_dog_rig.h"
#include "support/test_dog.h"
#include "world/sled_control.h"

namespace dogsim::test {
namespace {

constexpr float kStartHappiness = 50.0f;

/// The dog at a sled on flat snow, the care manager counting its rides.
class SledRideBonus : public ::testing::Test, public OutdoorDogRig {
 protected:
  SledRideBonus() {
    MakeGroundBox("Snow", {}, {200.0f, 1.0f, 200.0f});
    PlayerPrefsKey::HappyValue(static_cast<int>(kStartHappiness));
    care = GameObject::create("PetCareManager")->addComponent<PetCareManager>();
    Resources::Instantiate(Resources::Load("World/Vehicles/Sled"), {0.0f, 0.0f, 2.5f},
                           Quaternion::identity());
    SpawnDog({});
    Steps(2);
  }
  void ToggleMount() {
    ASSERT_TRUE(Click("MountButton"));
    Steps(1);
  }
  /// Happiness above what decay alone leaves after `seconds`.
  float BonusAfter(float seconds) const {
    return care->happiness - (kStartHappiness - PetCareManager::HAPPY_DECAY_PER_SEC * seconds);
  }

  PetCareManager* care = nullptr;
};

TEST_F(SledRideBonus, ARideOfTenSecondsOrMorePaysFifteenHappinessOnce) {
  ToggleMount();
  Seconds(9.8f);
  EXPECT_NEAR(BonusAfter(9.8f), 0.0f, 0.05f) << "nothing before ten seconds";
  Seconds(0.4f);
  EXPECT_NEAR(BonusAfter(10.2f), 15.0f, 0.05f);
  Seconds(15.0f);
  EXPECT_NEAR(BonusAfter(25.2f), 15.0f, 0.05f) << "a ride of 25 seconds pays once";
  EXPECT_TRUE(care->sledBonusGiven);
}

TEST_F(SledRideBonus, GettingOffAndOnAgainStartsANewCount) {
  ToggleMount();
  Seconds(6.0f);
  ToggleMount();
  EXPECT_FLOAT_EQ(care->sledRideTimer, 0.0f);
  ToggleMount();
  Seconds(6.0f);
  EXPECT_NEAR(BonusAfter(12.06f), 0.0f, 0.05f) << "two short rides pay nothing";
  Seconds(4.2f);
  EXPECT_NEAR(BonusAfter(16.26f), 15.0f, 0.05f);
  ToggleMount();
  ToggleMount();
  Seconds(10.2f);
  EXPECT_NEAR(BonusAfter(26.5f), 30.0f, 0.06f) << "the next ride pays again";
}

}  // namespace
}  // namespace dogsim::test
