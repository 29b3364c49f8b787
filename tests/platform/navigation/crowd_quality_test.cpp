#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_test_maps.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr float kLaneLength = 30.0f;
constexpr int kPairs = 4;

struct Walker {
  NavMeshAgent* agent;
  Vector3 goal;
};

/// Two files of agents with kinematic bodies, `distance` metres from the
/// camera, walking head-on through each other to the opposite end of a lane.
std::vector<Walker> crossingFiles(float distance) {
  std::vector<Walker> walkers;
  for (int i = 0; i < kPairs; ++i) {
    float z = distance + static_cast<float>(i) * 1.5f;
    for (bool west : {true, false}) {
      Vector3 start{west ? 2.0f : kLaneLength - 2.0f, 0.0f, z};
      Vector3 goal{west ? kLaneLength - 2.0f : 2.0f, 0.0f, z + 0.5f};
      NavMeshAgent* agent = test::addAgent(start);
      agent->speed = 5.0f;
      agent->stoppingDistance = 0.5f;
      agent->gameObject().addComponent<CapsuleCollider>()->setCenter({0.0f, 1.0f, 0.0f});
      agent->gameObject().addComponent<Rigidbody>()->setIsKinematic(true);
      walkers.push_back({agent, goal});
    }
  }
  return walkers;
}

void addCamera(Vector3 at) {
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->addComponent<Camera>();
  camera->transform().setPosition(at);
}

TEST(CrowdQuality, AgentsReachTheirDestinationsHoweverFarFromTheCamera) {
  // Near, in each coarser band of avoidance away from the camera, across the
  // border of the distant agents, and well beyond it.
  for (float distance : {5.0f, 22.0f, 32.0f, 35.0f, 60.0f, 110.0f}) {
    SCOPED_TRACE(distance);
    test::TestEngine t;
    test::addFloor(0.0f, distance - 5.0f, kLaneLength, distance + 12.0f);
    addCamera({kLaneLength * 0.5f, 10.0f, 0.0f});
    std::vector<Walker> walkers = crossingFiles(distance);
    t.frames(1);
    for (const Walker& w : walkers) ASSERT_TRUE(w.agent->setDestination(w.goal));
    t.seconds(15.0f);
    for (const Walker& w : walkers) {
      Vector3 p = w.agent->transform().position();
      EXPECT_LT(std::hypot(p.x - w.goal.x, p.z - w.goal.z), 1.0f) << "stopped at " << p.x << ", " << p.z;
    }
  }
}

TEST(CrowdQuality, AgentsWalkingToAndFromAfarKeepTheirPathsAndArrive) {
  // One walks in from far off to beside the camera, one the other way: each
  // passes every band of avoidance and is handed on with the path it has.
  constexpr float kNear = 8.0f;
  constexpr float kFar = 115.0f;
  test::TestEngine t;
  test::addFloor(0.0f, 0.0f, 12.0f, kFar + 5.0f);
  addCamera({6.0f, 10.0f, 0.0f});
  std::vector<Walker> walkers;
  for (bool inwards : {true, false}) {
    float x = inwards ? 4.0f : 8.0f;
    NavMeshAgent* agent = test::addAgent({x, 0.0f, inwards ? kFar : kNear});
    agent->speed = 5.0f;
    agent->stoppingDistance = 0.5f;
    agent->gameObject().addComponent<CapsuleCollider>()->setCenter({0.0f, 1.0f, 0.0f});
    agent->gameObject().addComponent<Rigidbody>()->setIsKinematic(true);
    walkers.push_back({agent, {x, 0.0f, inwards ? kNear : kFar}});
  }
  t.frames(1);
  for (const Walker& w : walkers) ASSERT_TRUE(w.agent->setDestination(w.goal));
  t.frames(10);
  std::vector<float> previous;
  for (const Walker& w : walkers) {
    ASSERT_FALSE(w.agent->pathPending());
    previous.push_back(w.agent->remainingDistance());
  }
  for (int frame = 0; frame < 60 * 30; ++frame) {
    t.frames(1);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      NavMeshAgent& agent = *walkers[i].agent;
      // Once there it brakes, and may roll a little past the end.
      if (previous[i] < agent.stoppingDistance) continue;
      ASSERT_FALSE(agent.pathPending()) << "planned anew at frame " << frame;
      float now = agent.remainingDistance();
      ASSERT_LE(now, previous[i] + 0.05f) << "the way grew at frame " << frame;
      previous[i] = now;
    }
  }
  for (const Walker& w : walkers) {
    Vector3 p = w.agent->transform().position();
    EXPECT_LT(std::hypot(p.x - w.goal.x, p.z - w.goal.z), 1.0f) << "stopped at " << p.x << ", " << p.z;
  }
}

TEST(CrowdQuality, AnAgentMovesSmoothlyEveryFrameFarOffAndComingNear) {
  // From far off, where it is steered a few times a second, in past the
  // border to where it is steered every frame.
  test::TestEngine t;
  test::addFloor(0.0f, 5.0f, 10.0f, 90.0f);
  addCamera({5.0f, 0.0f, 0.0f});
  NavMeshAgent* agent = test::addAgent({5.0f, 0.0f, 85.0f});
  agent->speed = 5.0f;
  agent->acceleration = 100.0f;
  t.frames(1);
  ASSERT_TRUE(agent->setDestination({5.0f, 0.0f, 10.0f}));
  t.seconds(1.0f);
  constexpr float kFrame = 1.0f / 60.0f;
  const float expected = agent->speed * kFrame;
  // 80 m out to 20 m from the camera.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    float before = agent->transform().position().z;
    t.frames(1);
    float step = before - agent->transform().position().z;
    ASSERT_GT(step, expected * 0.5f) << "frame " << frame << " at " << before;
    ASSERT_LT(step, expected * 1.5f) << "frame " << frame << " at " << before;
  }
}

}  // namespace
}  // namespace dogsim
