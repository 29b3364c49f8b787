/*
 * Runs four indoor care spots through the same parameterised checks: the dog steps onto a placed
 * spot, its button appears, and a click starts a timed action that restores one care stat. Each
 * table row supplies the template path, button and expected gain, and the fixture keeps the placed
 * object for later queries. PlaceSpot has to run before Message, which reads that object. One more
 * test checks that the pitch spot also throws a ball.
 */
#include <ostream>

#include "core/game_events.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "world/in_door_control.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

struct SpotCase {
  const char* path;
  const char* button;
  int actionType;
  // A pointer to member lets one test body set and read a different stat for each row.
  float PetCareManager::*stat;
  float restored;
  // Whether the button is still showing straight after the click that starts the action.
  bool buttonStays;
};

// GoogleTest finds this overload by argument lookup and names a failing row by its button instead
// of dumping its bytes.
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.button; }

const SpotCase kSpots[] = {
    {"World/Zones/IndoorEat", "EatButton", 0, &PetCareManager::hunger, 40.0f, false},
    {"World/Zones/IndoorSleep", "SleepButton", 1, &PetCareManager::sleep, 40.0f, false},
    {"World/Zones/IndoorTennis", "HornButton", 2, &PetCareManager::happiness, 30.0f, true},
    {"World/Zones/IndoorPitch", "PitchMachineButton", 3, &PetCareManager::happiness, 20.0f, true},
};

class IndoorSpot : public ZoneFixture, public ::testing::WithParamInterface<SpotCase> {
 protected:
  IndoorSpot() {
    GameEvents::OnCareTimeTick.add([this] { ++careTicks; });
  }

  InDoorControl& PlaceSpot() {
    spotObject = &Place(GetParam().path, {0.0f, 0.0f, 0.0f});
    return *spotObject->getComponent<InDoorControl>();
  }
  float Stat() const { return PetCareManager::Instance.get()->*GetParam().stat; }
  std::string Message() const { return spotObject->name() + ":0"; }

  int careTicks = 0;
  GameObject* spotObject = nullptr;
};

TEST_P(IndoorSpot, ItsButtonRestoresCareAndPlaysForTheActionTime) {
  const SpotCase& c = GetParam();
  InDoorControl& spot = PlaceSpot();
  PetCareManager::Instance.get()->*c.stat = 50.0f;
  EXPECT_FALSE(Showing(c.button));
  MoveDog({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Showing(c.button));
  ASSERT_TRUE(Click(c.button));
  EXPECT_TRUE(spot.IsPlay);
  // For the eat row this is 50 + 40 = 90.
  EXPECT_NEAR(Stat(), 50.0f + c.restored, 0.1f);
  EXPECT_EQ(careTicks, 1);
  EXPECT_EQ(Heard(Message()), 1);
  EXPECT_FALSE(Input::touchControlsShown()) << "no moving while the action plays";
  EXPECT_EQ(Showing(c.button), c.buttonStays);
  // Samples 0.2 s before and 0.2 s after the end of the action, so neither an early nor a late
  // stop passes.
  Seconds(spot.actionTime - 0.2f);
  EXPECT_TRUE(spot.IsPlay);
  Seconds(0.4f);
  EXPECT_FALSE(spot.IsPlay);
  EXPECT_TRUE(Input::touchControlsShown());
}

TEST_P(IndoorSpot, APlayingActionIsNotRestarted) {
  const SpotCase& c = GetParam();
  InDoorControl& spot = PlaceSpot();
  PetCareManager::Instance.get()->*c.stat = 10.0f;
  MoveDog({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Click(c.button));
  Seconds(1.0f);
  // Tries both ways in, through the HUD by action type and directly on the spot.
  hud->InDoorAction(c.actionType);
  spot.StartAction();
  EXPECT_NEAR(Stat(), 10.0f + c.restored, 0.5f) << "no second restore";
  EXPECT_EQ(careTicks, 1);
  EXPECT_EQ(Heard(Message()), 1);
  // This is 1.0 + 3.2 = 4.2 s after the click. It tells a restart apart only while actionTime is
  // above 3.2 s, since an action restarted at 1.0 s would then still be playing.
  Seconds(3.2f);
  EXPECT_FALSE(spot.IsPlay) << "the first action's time, not a restarted one";
}

TEST_P(IndoorSpot, ADogComingBackWhileItPlaysGetsNoButton) {
  const SpotCase& c = GetParam();
  PlaceSpot();
  MoveDog({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Click(c.button));
  MoveDogAway();
  EXPECT_FALSE(Showing(c.button));
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Showing(c.button));
}

using PitchSpot = ZoneFixture;

TEST_F(PitchSpot, ThePlayButtonPitchesABallTowardsTheDog) {
  Place("World/Zones/IndoorPitch", {0.0f, 0.0f, 0.0f});
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(GameObject::find("PitchedBall(Clone)"), nullptr);
  ASSERT_TRUE(Click("PitchMachineButton"));
  GameObject* ball = GameObject::find("PitchedBall(Clone)");
  ASSERT_NE(ball, nullptr);
  const float startZ = ball->transform().position().z;
  Steps(5);
  EXPECT_LT(ball->transform().position().z, startZ) << "flying from the machine towards the spot";
}

INSTANTIATE_TEST_SUITE_P(Spots, IndoorSpot, ::testing::ValuesIn(kSpots));

}  // namespace
}  // namespace dogsim::test
