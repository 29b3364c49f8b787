/*
 * Checks cars that drive round a closed loop of waypoints, wait for the dog or for a car ahead,
 * and stay put once wrecked. Where a test needs a player it is spawned first, either in a car's
 * way or far off; the road is then created, configured and stepped once before its cars are read.
 * After that the tests advance time and sample positions, waiting flags and next waypoints.
 */
#include "world/road_traffic.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "content/cars/cars_content.h"
#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "support/vector_expect.h"
#include "world/car_breakable.h"
#include "world/car_fixture.h"

namespace dogsim::test {
namespace {

// Four sides of 20 m make a lap of 80 m, starting along +X and then turning to +Z.
const std::vector<Vector3> kSquare{{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
/// A straight road there and back along +X.
const std::vector<Vector3> kStraight{{0, 0, 0}, {60, 0, 0}};

class Traffic : public CarFixture {
 protected:
  RoadTraffic& PlaceRoad(const std::vector<Vector3>& loop, int cars, float speed) {
    GameObject* road = Resources::Instantiate(Resources::Load(cars_content::kRoad));
    auto* traffic = road->getComponent<RoadTraffic>();
    // The loop, count and speed are set before the first step, so that the road sets up its cars
    // from these values.
    traffic->waypoints = loop;
    traffic->carCount = cars;
    traffic->speed = speed;
    Steps(1);
    return *traffic;
  }
  static Transform& CarAt(const RoadTraffic& road, std::size_t index) {
    return road.cars()[index].body->transform();
  }
};

TEST_F(Traffic, ACarDrivesRoundItsLoopInOrderAtItsSpeedFacingTheWayItGoes) {
  // Far outside the loop, so the player never holds the car up.
  SpawnPlayer({-50.0f, 0.0f, -50.0f});
  RoadTraffic& road = PlaceRoad(kSquare, 1, 5.0f);
  ASSERT_EQ(road.cars().size(), 1u);
  EXPECT_TRUE(road.cars()[0].body->isKinematic());
  EXPECT_EQ(road.cars()[0].body->gameObject().layer(), GameLayers::Car);
  std::vector<int> targets{road.cars()[0].nextWaypoint};
  // Keeps the closest approach to each corner. The large start value is replaced by the first
  // sample, and the final bound shows that corners are reached, not cut.
  std::vector<float> nearest(kSquare.size(), 1e9f);
  // At 50 steps a second 900 steps are 18 s, which is 90 m at 5 m/s.
  for (int i = 0; i < 900; ++i) {
    Steps(1);
    const int next = road.cars()[0].nextWaypoint;
    if (next != targets.back()) targets.push_back(next);
    for (std::size_t w = 0; w < kSquare.size(); ++w) {
      nearest[w] = std::min(nearest[w], Vector3::distance(CarAt(road, 0).position(), kSquare[w]));
    }
  }
  EXPECT_EQ(targets, (std::vector<int>{1, 2, 3, 0, 1})) << "90 m at 5 m/s: a lap of 80 and on";
  for (float d : nearest) EXPECT_LT(d, 0.6f);

  // After 90 m the car is about 10 m along the first side, so the next 5 m are straight and the
  // distance between the two positions equals the distance driven.
  const Vector3 before = CarAt(road, 0).position();
  Steps(50);
  EXPECT_NEAR(Vector3::distance(CarAt(road, 0).position(), before), 5.0f, 0.1f) << "one second along a side";
  EXPECT_TRUE(near(CarAt(road, 0).forward(), {1.0f, 0.0f, 0.0f}, 0.05f)) << "facing along the first side";
}

TEST_F(Traffic, CarsStartSpreadEvenlyAlongTheLoop) {
  SpawnPlayer({-50.0f, 0.0f, -50.0f});
  RoadTraffic& road = PlaceRoad(kSquare, 2, 5.0f);
  ASSERT_EQ(road.cars().size(), 2u);
  EXPECT_TRUE(near(CarAt(road, 0).position(), {0, 0, 0}, 0.2f));
  // Half of the 80 m lap puts the second car at the third corner, heading for waypoint 3.
  EXPECT_TRUE(near(CarAt(road, 1).position(), {20, 0, 20}, 0.2f));
  EXPECT_EQ(road.cars()[1].nextWaypoint, 3);
}

TEST_F(Traffic, ACarWaitsWhileTheDogStandsAheadAndDrivesOnOnceItMoves) {
  SpawnPlayer({14.0f, 0.0f, 0.0f});
  RoadTraffic& road = PlaceRoad(kStraight, 1, 6.0f);
  // Unhindered, 4 s at 6 m/s would take the car 24 m, well past the dog at 14.
  Seconds(4.0f);
  const float stoppedAt = CarAt(road, 0).position().x;
  EXPECT_TRUE(road.cars()[0].waiting);
  EXPECT_GT(stoppedAt, 6.0f);
  EXPECT_LT(stoppedAt, 14.0f - 2.1f - 0.4f) << "its nose short of the dog";
  Seconds(2.0f);
  // Exact equality, because a waiting car must not creep forward.
  EXPECT_FLOAT_EQ(CarAt(road, 0).position().x, stoppedAt);

  // Moves the dog 6 m aside. Two seconds then give up to 12 m of driving, enough to pass x 14 from
  // where the car stopped.
  dog.root->transform().setPosition({14.0f, 0.0f, 6.0f});
  Seconds(2.0f);
  EXPECT_FALSE(road.cars()[0].waiting);
  EXPECT_GT(CarAt(road, 0).position().x, 14.0f) << "past where the dog stood";
}

TEST_F(Traffic, ACarQueuesBehindAWaitingCar) {
  SpawnPlayer({12.0f, 0.0f, 0.0f});
  RoadTraffic& road = PlaceRoad(kSquare, 2, 6.0f);
  ASSERT_EQ(road.cars().size(), 2u);
  // The second car starts 40 m behind the first along the loop. In 15 s it could drive 90 m, so it
  // has ample time to close up on the one waiting for the dog.
  Seconds(15.0f);
  EXPECT_TRUE(road.cars()[0].waiting);
  EXPECT_TRUE(road.cars()[1].waiting);
  const float gap = Vector3::distance(CarAt(road, 0).position(), CarAt(road, 1).position());
  EXPECT_GT(gap, 4.2f) << "no car drives into the one ahead";
  EXPECT_LE(gap, road.lookAhead + 0.1f);
}

TEST_F(Traffic, AWreckedCarStaysWhereItBroke) {
  SpawnPlayer({-50.0f, 0.0f, -50.0f});
  RoadTraffic& road = PlaceRoad(kStraight, 1, 6.0f);
  Seconds(1.0f);
  CarBreakable* car = road.cars()[0].breakable.get();
  ASSERT_NE(car, nullptr);
  // With hit points off, the single ram below is enough to break the car.
  car->UseHp = false;
  const Vector3 at = CarAt(road, 0).position();
  car->Damage(RamRecord(*car, {0.0f, 0.0f, -8.0f}, at + Vector3{0.0f, 0.8f, -1.0f}));
  ASSERT_TRUE(car->broken);
  Steps(1);
  // Taken one step after the break, so movement within that step does not count. Still driving,
  // the car would cover 12 m in the next 2 s.
  const Vector3 wreck = CarAt(road, 0).position();
  Seconds(2.0f);
  EXPECT_TRUE(near(CarAt(road, 0).position(), wreck, 1e-4f));
}

TEST_F(Traffic, ARoadWithoutALoopDrivesNoCar) {
  // Two cars are requested but one waypoint makes no loop, so none is created. The second of
  // running at the end covers stepping such an empty road.
  RoadTraffic& road = PlaceRoad({{5, 0, 5}}, 2, 6.0f);
  EXPECT_TRUE(road.cars().empty());
  EXPECT_TRUE(t.log().containsFragment("has 1 waypoints; a loop needs two, so no car drives"));
  Seconds(1.0f);
}

}  // namespace
}  // namespace dogsim::test
