/*
 * Drives a dog into cars with a scripted stick, so movement, contacts, damage and rewards run
 * together instead of being fed by hand. Each ram is recognised by the OnCarDestroyed event, which
 * the fixture counts: a run ends when the count rises or the time is up. One test wrecks a parked
 * car and rams it once more, the other meets a moving car from the side.
 */
#include <functional>

#include <gtest/gtest.h>

#include "content/cars/cars_content.h"
#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "screens/explore_ui.h"
#include "support/test_dog.h"
#include "world/car_breakable.h"
#include "world/road_traffic.h"

namespace dogsim::test {
namespace {

/// A roster dog as the maps load it, with the HUD and a care manager, on
/// flat ground, rammed into cars with the scripted stick.
class CarRamming : public ::testing::Test {
 protected:
  // The input system owns the device and the fixture keeps a reference to it. The engine member
  // has to stay declared before the reference, because members are initialised in declaration
  // order.
  CarRamming() : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
    registerContent(t.engine());
    MakeGroundBox("Ground", {}, {200.0f, 1.0f, 200.0f});
    // Stored before the care manager is made. Starting from 40, three rams at 20 each bring the
    // happiness to 100.
    PlayerPrefsKey::HappyValue(40);
    care = GameObject::create("PetCareManager")->addComponent<PetCareManager>();
    Resources::Instantiate(Resources::Load("OutDoor/UI"));
    dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(0)));
    GameEvents::OnCarDestroyed.add([this] { ++carEvents; });
    Steps(5);
  }
  void Steps(int count) { t.frames(count, 0.02f); }
  /// Runs at the car until `done` holds (at most `seconds`), then stops.
  void RunUntil(float y, const std::function<bool()>& done, float seconds) {
    input.setStick(0.0f, y);
    // The condition is tested before each frame, so no frame runs if it already holds. A limit of
    // 0.6 seconds at 0.02 a frame gives about 30 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) Steps(1);
    input.setStick(0.0f, 0.0f);
    // One more frame lets the game see the released stick before the test goes on.
    Steps(1);
  }
  /// Backs off, then runs into the car until the ram lands.
  void Ram() {
    // The condition is never true, so the dog backs off for the full time. That breaks the
    // contact, without which running forward would be no new ram.
    RunUntil(
        -1.0f, [] { return false; }, 0.6f);
    const int before = carEvents;
    RunUntil(
        1.0f, [&] { return carEvents > before; }, 3.0f);
    // Exactly one more event is expected, so a ram that reported itself once per collider or per
    // frame would fail here.
    EXPECT_EQ(carEvents, before + 1);
  }

  TestEngine t;
  ScriptedInputDevice& input;
  PetCareManager* care = nullptr;
  GameObject* dog = nullptr;
  // Rises with every ram, including those that leave the car standing and those on a wreck.
  int carEvents = 0;
};

TEST_F(CarRamming, ThreeRunsIntoAParkedCarDentItThenWreckItAndEveryRamCheersTheDog) {
  // The quarter turn sets the car across the dog's path, so the dog runs into its side.
  GameObject* parked = Resources::Instantiate(Resources::Load(cars_content::kParkedCar), {0.0f, 0.0f, 6.0f},
                                              Quaternion::euler(0.0f, 90.0f, 0.0f));
  auto* car = parked->getComponent<CarBreakable>();
  Steps(1);
  const float happiness = care->happiness;
  const int coins = PlayerPrefsKey::GetGameCoins();

  Ram();
  EXPECT_LT(car->currentHp, car->MaxHp) << "a ram at a run costs the car hit points";
  const float afterOne = car->currentHp;
  RunUntil(
      1.0f, [] { return false; }, 1.0f);
  EXPECT_FLOAT_EQ(car->currentHp, afterOne) << "pushing on against the car is no new ram";
  EXPECT_FALSE(car->broken);
  Ram();
  EXPECT_TRUE(car->damageEffect) << "the second ram leaves it dented";
  EXPECT_FALSE(car->broken);
  Ram();
  EXPECT_TRUE(car->broken);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, 5);
  EXPECT_NEAR(care->happiness - happiness, 60.0f, 0.5f) << "20 for each ram";
  // Ram itself still expects an event here, so a wreck goes on reporting rams although it pays
  // nothing.
  Ram();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, 5) << "the wreck pays no more";
}

TEST_F(CarRamming, ADogRunningIntoTheSideOfAMovingCarDamagesIt) {
  GameObject* road = Resources::Instantiate(Resources::Load(cars_content::kRoad));
  auto* traffic = road->getComponent<RoadTraffic>();
  // The car drives along X at z = 8, across the line the dog runs on.
  traffic->waypoints = {{-40.0f, 0.0f, 8.0f}, {40.0f, 0.0f, 8.0f}};
  traffic->carCount = 1;
  Steps(1);
  ASSERT_EQ(traffic->cars().size(), 1u);
  // The loop below holds the dog back until the car is 5.5 m short of x = 0, so that the two meet
  // at the crossing.
  const RoadTraffic::Car& moving = traffic->cars()[0];
  while (moving.body->transform().position().x < -5.5f) Steps(1);
  RunUntil(
      1.0f, [this] { return carEvents > 0; }, 3.0f);
  EXPECT_EQ(carEvents, 1);
  EXPECT_LT(moving.breakable->currentHp, moving.breakable->MaxHp);
}

}  // namespace
}  // namespace dogsim::test
