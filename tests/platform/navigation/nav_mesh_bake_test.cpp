#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_static.h"
#include "platform/navigation/nav_test_maps.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

TEST(NavMeshBake, AManyTiledMapBakesTheSameEveryTime) {
  test::TestEngine t;
  // 120 m square with rocks: sixteen tiles, baked side by side.
  test::addFloor(0.0f, 0.0f, 120.0f, 120.0f);
  GameObject* rocks = GameObject::create("Rocks");
  NavMeshStatic* blocking = rocks->addComponent<NavMeshStatic>();
  blocking->walkable = false;
  for (float x = 10.0f; x < 120.0f; x += 15.0f) {
    for (float z = 10.0f; z < 120.0f; z += 15.0f) blocking->addBox({x, 1.0f, z}, {4.0f, 2.0f, 4.0f});
  }
  NavigationModule& navigation = t.engine().module<NavigationModule>();
  std::vector<Vector3> firstCorners;
  int firstPolygons = 0;
  for (int bake = 0; bake < 3; ++bake) {
    ASSERT_TRUE(navigation.bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath({2.0f, 0.0f, 2.0f}, {118.0f, 0.0f, 117.0f}, NavMesh::AllAreas, path));
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    if (bake == 0) {
      firstCorners = path.corners;
      firstPolygons = navigation.mesh().polygonCount();
      EXPECT_GT(firstCorners.size(), 2u) << "the way winds between the rocks";
      continue;
    }
    EXPECT_EQ(navigation.mesh().polygonCount(), firstPolygons);
    EXPECT_EQ(path.corners, firstCorners);
  }
}

TEST(NavMeshBake, SceneWithMarkedFloorIsBakedInItsFirstFrame) {
  test::TestEngine t;
  t.engine().scenes().registerScene("Park", [](Scene&) {
    test::addLMap();
    test::addAgent({2.0f, 0.0f, 2.0f}, "Deer");
  });
  t.engine().scenes().registerScene("Menu", [](Scene&) { GameObject::create("Title"); });
  SceneManager::LoadScene("Park");
  t.frames(2);
  EXPECT_TRUE(NavMesh::isBaked());
  EXPECT_TRUE(GameObject::find("Deer")->getComponent<NavMeshAgent>()->isOnNavMesh());

  SceneManager::LoadScene("Menu");
  t.frames(2);
  EXPECT_FALSE(NavMesh::isBaked()) << "the surface goes with its scene";
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::samplePosition({2.0f, 0.0f, 2.0f}, hit, 1.0f));
}

TEST(NavMeshBake, SamplePositionFindsTheNearestSurfacePointWithinReach) {
  struct Case {
    Vector3 from;
    float maxDistance;
    bool found;
    Vector3 expected;
  };
  const Case cases[] = {
      {{2.0f, 1.0f, 2.0f}, 2.0f, true, {2.0f, 0.0f, 2.0f}},
      {{2.0f, 3.0f, 2.0f}, 2.0f, false, {}},
      {{10.0f, 0.0f, 6.0f}, 3.0f, true, {10.0f, 0.0f, 3.5f}},
      {{10.0f, 0.0f, 10.0f}, 3.0f, false, {}},
      {{2.0f, 0.0f, 2.0f}, 0.0f, false, {}},
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    test::addLMap();
    t.frames(1);
    NavMeshHit hit;
    bool found = NavMesh::samplePosition(c.from, hit, c.maxDistance);
    EXPECT_EQ(found, c.found) << c.from.x << ", " << c.from.y << ", " << c.from.z;
    EXPECT_EQ(hit.hit, c.found);
    if (!found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.3f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f) << "kept the agent radius from the edge";
    EXPECT_NEAR(hit.distance, Vector3::distance(hit.position, c.from), 1e-4f);
  }
}

enum class RockKind { StaticCollider, TriggerCollider, BodyCollider, BlockingShape };

/// A rock 2 wide and 6 deep in the middle of a 20 by 10 floor.
void addRock(RockKind kind) {
  GameObject* rock = GameObject::create("Rock");
  rock->transform().setPosition({10.0f, 0.5f, 5.0f});
  if (kind == RockKind::BlockingShape) {
    NavMeshStatic* shape = rock->addComponent<NavMeshStatic>();
    shape->walkable = false;
    shape->addBox({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 6.0f});
    return;
  }
  BoxCollider* box = rock->addComponent<BoxCollider>();
  box->setSize({2.0f, 1.0f, 6.0f});
  box->setIsTrigger(kind == RockKind::TriggerCollider);
  if (kind == RockKind::BodyCollider) rock->addComponent<Rigidbody>()->setIsKinematic(true);
}

TEST(NavMeshBake, StaticCollidersAndBlockingShapesAreWalkedRoundTriggersAndBodiesAreNot) {
  struct Case {
    RockKind kind;
    bool walkedRound;
  };
  const Case cases[] = {{RockKind::StaticCollider, true},
                        {RockKind::BlockingShape, true},
                        {RockKind::TriggerCollider, false},
                        {RockKind::BodyCollider, false}};
  for (const Case& c : cases) {
    test::TestEngine t;
    test::addFloor(0.0f, 0.0f, 20.0f, 10.0f);
    addRock(c.kind);
    t.frames(1);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath({2.0f, 0.0f, 5.0f}, {18.0f, 0.0f, 5.0f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.length() > 17.0f, c.walkedRound) << "rock kind " << static_cast<int>(c.kind);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::samplePosition({10.0f, 1.0f, 5.0f}, hit, 0.5f)) << "never on the rock's top";
  }
}

TEST(NavMeshBake, ShapesFollowTheirObjectsPlacementAndScale) {
  test::TestEngine t;
  GameObject* deck = GameObject::create("Deck");
  deck->addComponent<NavMeshStatic>()->addBox({0.0f, -0.25f, 0.0f}, {2.0f, 0.5f, 2.0f});
  deck->transform().setLocalScale({10.0f, 1.0f, 2.0f});
  deck->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  deck->transform().setPosition({30.0f, 5.0f, 0.0f});
  t.frames(1);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::samplePosition({30.0f, 5.0f, 8.0f}, hit, 0.5f)) << "the long side runs along z";
  EXPECT_NEAR(hit.position.y, 5.0f, 0.3f);
  EXPECT_FALSE(NavMesh::samplePosition({38.0f, 5.0f, 0.0f}, hit, 0.5f));
}

TEST(NavMeshBake, DropHigherThanTheClimbIsNotWalkedOffAndKeepsTheAgentRadius) {
  test::TestEngine t;
  test::addFloor(0.0f, 0.0f, 20.0f, 10.0f);
  GameObject* terrace = GameObject::create("Terrace");
  terrace->addComponent<NavMeshStatic>()->addBox({10.0f, 0.5f, 5.0f}, {6.0f, 1.0f, 6.0f});
  t.frames(1);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::calculatePath({2.0f, 0.0f, 5.0f}, {10.0f, 1.0f, 5.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "a 1 m step is more than the climb";
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::samplePosition({10.0f, 1.0f, 7.9f}, hit, 0.6f));
  EXPECT_NEAR(hit.position.y, 1.0f, 0.3f);
  EXPECT_NEAR(hit.position.z, 7.5f, 0.3f) << "the radius kept from the edge at z 8";
}

TEST(NavMeshBake, CollidersWithoutTheWalkableFlagAreNotWalkedOn) {
  test::TestEngine t;
  GameObject* floor = test::addFloor(0.0f, 0.0f, 10.0f, 10.0f);
  floor->getComponent<BoxCollider>()->setWalkable(false);
  test::addFloor(20.0f, 0.0f, 30.0f, 10.0f, "Lawn");
  t.frames(1);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::samplePosition({5.0f, 0.0f, 5.0f}, hit, 0.5f));
  EXPECT_TRUE(NavMesh::samplePosition({25.0f, 0.0f, 5.0f}, hit, 0.5f));
}

TEST(NavMeshBake, NothingWalkableIsLoggedAndLeavesNoSurface) {
  test::TestEngine t;
  GameObject* wall = GameObject::create("Wall");
  NavMeshStatic* s = wall->addComponent<NavMeshStatic>();
  s->walkable = false;
  s->addBox({0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
  t.frames(1);
  EXPECT_FALSE(NavMesh::isBaked());
  EXPECT_TRUE(t.log().contains("Navigation bake: the geometry has no walkable surface"));
  EXPECT_FALSE(NavMesh::bake());
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::calculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMeshBake, BakeOnDemandTakesLaterObjects) {
  test::TestEngine t;
  test::addFloor(0.0f, 0.0f, 10.0f, 10.0f);
  t.frames(1);
  ASSERT_TRUE(NavMesh::isBaked());
  test::addFloor(20.0f, 0.0f, 30.0f, 10.0f, "Later");
  t.frames(1);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::samplePosition({25.0f, 0.0f, 5.0f}, hit, 0.5f));
  EXPECT_TRUE(NavMesh::bake());
  EXPECT_TRUE(NavMesh::samplePosition({25.0f, 0.0f, 5.0f}, hit, 0.5f));
}

TEST(NavMeshBake, CollidersOnLayersLeftOutOfTheMaskAreNotBaked) {
  constexpr int kAnimalLayer = 17;
  struct Case {
    const char* what;
    int layerMask;
    bool surfaceUnderTheBody;
  };
  const Case cases[] = {
      {"every layer", -1, false},
      {"the animals' layer left out", ~(1 << kAnimalLayer), true},
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    test::addFloor(0.0f, 0.0f, 20.0f, 20.0f);
    // An animal that walks without a rigid body: its collider is static.
    GameObject* animal = GameObject::create("Boar");
    animal->setLayer(kAnimalLayer);
    animal->transform().setPosition({10.0f, 1.0f, 10.0f});
    animal->addComponent<BoxCollider>()->setSize({3.0f, 2.0f, 3.0f});
    NavigationModule& navigation = t.engine().module<NavigationModule>();
    navigation.settings.layerMask = c.layerMask;
    ASSERT_TRUE(navigation.bake()) << c.what;
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::samplePosition({10.0f, 0.0f, 10.0f}, hit, 0.3f), c.surfaceUnderTheBody) << c.what;
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath({2.0f, 0.0f, 10.0f}, {18.0f, 0.0f, 10.0f}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size() == 2u, c.surfaceUnderTheBody) << c.what << ": a straight way through";
  }
}

}  // namespace
}  // namespace dogsim
