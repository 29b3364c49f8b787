#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_test_maps.h"
#include "platform/navigation/navigation_module.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

TEST(NavMeshAgent, CrossesTheLShapedMapRoundTheCornerAndArrives) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({2.0f, 0.0f, 2.0f});
  agent->stoppingDistance = 0.5f;
  agent->speed = 5.0f;
  t.frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({18.0f, 0.0f, 18.0f}));
  t.frames(1);
  ASSERT_FALSE(agent->pathPending());
  float first = agent->remainingDistance();
  EXPECT_GT(first, 28.0f) << "the way round the corner is longer than the 22.6 m straight line";

  float previous = first;
  bool fell = false;
  for (int frame = 0; frame < 60 * 20 && !fell; ++frame) {
    t.frames(1);
    Vector3 p = agent->transform().position();
    ASSERT_TRUE(test::onLMap(p)) << "left the floor at " << p.x << ", " << p.z;
    float now = agent->remainingDistance();
    EXPECT_LE(now, previous + 0.05f);
    previous = now;
    fell = now < agent->stoppingDistance;
  }
  EXPECT_TRUE(fell);
  Vector3 end = agent->transform().position();
  EXPECT_LT(std::hypot(end.x - 18.0f, end.z - 18.0f), 1.0f);
  EXPECT_NEAR(end.y, 0.0f, 0.3f);
  t.seconds(1.0f);
  EXPECT_LT(agent->velocity().magnitude(), 0.2f) << "it stopped there";
}

TEST(NavMeshAgent, PathIsPendingUntilTheNavigationStepPlansIt) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({2.0f, 0.0f, 2.0f});
  t.frames(1);
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f) << "no path yet";
  agent->setDestination({10.0f, 0.0f, 2.0f});
  EXPECT_TRUE(agent->pathPending());
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  t.frames(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(agent->remainingDistance(), 8.0f, 0.3f);
}

TEST(NavMeshAgent, FollowsAMovingTargetWithoutLosingItsPath) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* pursuer = test::addAgent({2.0f, 0.0f, 2.0f}, "Bear");
  pursuer->speed = 4.0f;
  pursuer->stoppingDistance = 1.0f;
  t.frames(1);
  Vector3 prey{8.0f, 0.0f, 2.0f};
  int pendingFrames = 0;
  for (int frame = 0; frame < 240; ++frame) {
    prey.x = std::min(18.0f, prey.x + 0.03f);
    if (prey.x >= 18.0f) prey.z = std::min(18.0f, prey.z + 0.03f);
    pursuer->setDestination(prey);
    t.frames(1);
    pendingFrames += pursuer->pathPending() ? 1 : 0;
  }
  EXPECT_EQ(pendingFrames, 0) << "each new target is planned within its step";
  t.seconds(3.0f);
  Vector3 p = pursuer->transform().position();
  EXPECT_LT(std::hypot(p.x - prey.x, p.z - prey.z), 1.5f);
  EXPECT_TRUE(test::onLMap(p));
}

TEST(NavMeshAgent, SpeedAccelerationAndTurning) {
  test::TestEngine t;
  test::addFloor(-5.0f, -5.0f, 45.0f, 5.0f);
  NavMeshAgent* agent = test::addAgent({0.0f, 0.0f, 0.0f});
  agent->speed = 2.0f;
  agent->acceleration = 100.0f;
  agent->angularSpeed = 90.0f;
  t.frames(1);
  agent->setDestination({40.0f, 0.0f, 0.0f});
  t.seconds(0.5f);
  EXPECT_NEAR(agent->transform().eulerAngles().y, 45.0f, 3.0f) << "turned 90 degrees a second towards +x";
  t.seconds(2.0f);
  EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 0.05f);
  EXPECT_NEAR(agent->transform().position().x, 5.0f, 0.3f);
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST(NavMeshAgent, WalkingEveryWayItEndsUpFacingItsWay) {
  struct Way {
    float x;
    float z;
    float yawDegrees;
  };
  for (Way way : {Way{1.0f, 0.0f, 90.0f}, Way{-1.0f, 0.0f, 270.0f}, Way{0.0f, 1.0f, 0.0f},
                  Way{0.0f, -1.0f, 180.0f}, Way{-1.0f, -1.0f, 225.0f}, Way{1.0f, -1.0f, 135.0f}}) {
    SCOPED_TRACE(way.yawDegrees);
    test::TestEngine t;
    test::addFloor(-25.0f, -25.0f, 25.0f, 25.0f);
    NavMeshAgent* agent = test::addAgent({0.0f, 0.0f, 0.0f});
    agent->speed = 2.0f;
    agent->acceleration = 100.0f;
    agent->angularSpeed = 360.0f;
    t.frames(1);
    ASSERT_TRUE(agent->setDestination({way.x * 20.0f, 0.0f, way.z * 20.0f}));
    t.seconds(2.0f);
    float yaw = agent->transform().eulerAngles().y;
    float off = std::fmod(std::fabs(yaw - way.yawDegrees), 360.0f);
    EXPECT_LT(std::min(off, 360.0f - off), 1.0f) << "faces " << yaw;
  }
}

TEST(NavMeshAgent, StoppedAgentStandsAndKeepsItsPath) {
  test::TestEngine t;
  test::addFloor(-5.0f, -5.0f, 45.0f, 5.0f);
  NavMeshAgent* agent = test::addAgent({0.0f, 0.0f, 0.0f});
  agent->acceleration = 1000.0f;
  t.frames(1);
  agent->setDestination({40.0f, 0.0f, 0.0f});
  t.seconds(1.0f);
  agent->setIsStopped(true);
  t.seconds(0.5f);
  float x = agent->transform().position().x;
  t.seconds(1.0f);
  EXPECT_NEAR(agent->transform().position().x, x, 0.01f);
  EXPECT_TRUE(agent->hasPath());
  agent->setIsStopped(false);
  t.seconds(1.0f);
  EXPECT_GT(agent->transform().position().x, x + 2.0f);
}

TEST(NavMeshAgent, WarpAndHandMovesPlaceTheAgentOnTheSurface) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({2.0f, 1.5f, 2.0f});
  t.frames(1);
  EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.3f) << "placed on the floor below";
  agent->setDestination({10.0f, 0.0f, 2.0f});
  t.frames(1);
  ASSERT_TRUE(agent->warp({18.0f, 0.0f, 10.0f}));
  EXPECT_NEAR(agent->transform().position().z, 10.0f, 0.01f);
  EXPECT_TRUE(agent->hasPath() || agent->pathPending()) << "keeps its destination";
  t.frames(1);
  EXPECT_GT(agent->remainingDistance(), 10.0f);

  agent->transform().setPosition({5.0f, 0.0f, 1.0f});
  t.frames(1);
  EXPECT_NEAR(agent->nextPosition().x, 5.0f, 0.2f);
  EXPECT_FALSE(agent->warp({50.0f, 0.0f, 50.0f})) << "no surface there";
}

TEST(NavMeshAgent, OffTheSurfaceItCannotBeSentAnywhere) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({40.0f, 0.0f, 40.0f}, "Lost");
  t.frames(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->setDestination({2.0f, 0.0f, 2.0f}));
  EXPECT_FALSE(agent->setDestination({2.0f, 0.0f, 2.0f}));
  EXPECT_EQ(
      t.log().count(
          "NavMeshAgent on 'Lost': setDestination needs an active agent placed on the walkable surface"),
      1u);
  EXPECT_TRUE(
      t.log().containsFragment("NavMeshAgent on 'Lost': cannot be placed on the walkable surface near"));
  EXPECT_TRUE(std::isinf(agent->remainingDistance()));
  agent->transform().setPosition({2.0f, 0.0f, 2.0f});
  t.frames(1);
  EXPECT_TRUE(agent->isOnNavMesh()) << "moved onto the floor, it is placed";
}

TEST(NavMeshAgent, DisabledAgentLeavesTheSurfaceAndForgetsItsPath) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({2.0f, 0.0f, 2.0f});
  t.frames(1);
  agent->setDestination({10.0f, 0.0f, 2.0f});
  t.frames(5);
  agent->setEnabled(false);
  Vector3 held = agent->transform().position();
  t.seconds(1.0f);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->transform().position().x, held.x);
  agent->setEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh()) << "enabling places it at once";
  EXPECT_FALSE(agent->hasPath());
}

TEST(NavMeshAgent, PausedGameHoldsAgents) {
  test::TestEngine t;
  test::addLMap();
  NavMeshAgent* agent = test::addAgent({2.0f, 0.0f, 2.0f});
  t.frames(1);
  agent->setDestination({10.0f, 0.0f, 2.0f});
  t.frames(10);
  Time::setTimeScale(0.0f);
  float x = agent->transform().position().x;
  t.seconds(1.0f);
  EXPECT_EQ(agent->transform().position().x, x);
}

}  // namespace
}  // namespace dogsim
