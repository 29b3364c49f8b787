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

TEST(CrowdQuality, AgentsReachTheirDestinationsHoweverFarFromTheCamera) {
  // Near, and in each coarser band of avoidance away from the camera.
  for (float distance : {5.0f, 35.0f, 60.0f, 110.0f}) {
    SCOPED_TRACE(distance);
    test::TestEngine t;
    test::addFloor(0.0f, distance - 5.0f, kLaneLength, distance + 12.0f);
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag(Camera::kMainCameraTag);
    camera->addComponent<Camera>();
    camera->transform().setPosition({kLaneLength * 0.5f, 10.0f, 0.0f});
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

}  // namespace
}  // namespace dogsim
