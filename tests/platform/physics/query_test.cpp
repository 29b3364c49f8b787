#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kOtherLayer = 9;

TEST(PhysicsQuery, DownwardRayHitsGroundWithinItsLengthAndNotBeyond) {
  struct Case {
    float length;
    bool hits;
  };
  for (Case c : {Case{4.9f, false}, Case{5.01f, true}, Case{5.1f, true}, Case{100.0f, true}}) {
    test::TestEngine t;
    GameObject* floor = test::makeFloor();
    RaycastHit hit;
    bool found = Physics::raycast({1.0f, 5.0f, 2.0f}, Vector3::down(), hit, c.length);
    EXPECT_EQ(found, c.hits) << "length " << c.length;
    if (!found) continue;
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.collider.get(), floor->getComponent<Collider>());
  }
}

TEST(PhysicsQuery, CapsuleRestingOnFloorIsFoundByProbeOnFloorLayerOnly) {
  test::TestEngine t;
  LayerMask::setLayerName(kGroundLayer, "Ground");
  LayerMask::setLayerName(kOtherLayer, "Other");
  test::makeFloor("Floor", kGroundLayer);
  GameObject* dog = test::makeCapsuleBody("Dog", {0.0f, 0.5f, 0.0f});
  dog->getComponent<Rigidbody>()->setFreezeRotation(true);
  t.seconds(2.0f);
  ASSERT_NEAR(dog->transform().position().y, 1.0f, 0.05f);

  // The ground probe of the dog: its capsule reaching a little below its feet.
  auto* capsule = dog->getComponent<CapsuleCollider>();
  Vector3 centre = dog->transform().transformPoint(capsule->center());
  float half = capsule->height() * 0.5f;
  Vector3 bottom = centre - Vector3::up() * (half - capsule->radius() + 0.15f);
  Vector3 top = centre + Vector3::up() * (half - capsule->radius());
  EXPECT_TRUE(
      Physics::checkCapsule(bottom, top, capsule->radius(), Physics::mask(LayerMask::getMask({"Ground"}))));
  EXPECT_FALSE(
      Physics::checkCapsule(bottom, top, capsule->radius(), Physics::mask(LayerMask::getMask({"Other"}))));
  std::vector<Collider*> found =
      Physics::overlapCapsule(bottom, top, capsule->radius(), Physics::mask(1 << kGroundLayer));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->gameObject().name(), "Floor");
  // Lifted a metre, the probe finds nothing, also when it writes over the last answer.
  EXPECT_FALSE(Physics::checkCapsule(bottom + Vector3::up(), top + Vector3::up(), capsule->radius(),
                                     Physics::mask(1 << kGroundLayer)));
  Physics::overlapCapsule(bottom + Vector3::up(), top + Vector3::up(), capsule->radius(), found,
                          Physics::mask(1 << kGroundLayer));
  EXPECT_TRUE(found.empty());
  Physics::overlapCapsule(bottom, top, capsule->radius(), found, Physics::mask(1 << kGroundLayer));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->gameObject().name(), "Floor");
}

TEST(PhysicsQuery, LayerMaskTriggersAndIgnoredHierarchyDecideWhatARayMeets) {
  test::TestEngine t;
  test::makeFloor("Floor", kGroundLayer);
  GameObject* volume = test::makeTriggerBox("Volume", {0.0f, 2.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  GameObject* dog = GameObject::create("Dog");
  dog->transform().setPosition({0.0f, 4.0f, 0.0f});
  GameObject* head = GameObject::create("Head", &dog->transform());
  head->addComponent<SphereCollider>();

  struct Case {
    const char* what;
    QueryFilter filter;
    const char* expected;
  };
  const Case cases[] = {
      {"everything", Physics::all(), "Head"},
      {"ground layer only", Physics::mask(1 << kGroundLayer), "Floor"},
      {"no layer", Physics::mask(0), ""},
      {"not the dog", {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, &dog->transform()}, "Volume"},
      {"not the dog, no triggers",
       {Physics::kAllLayers, QueryTriggerInteraction::Ignore, &dog->transform()},
       "Floor"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool found = Physics::raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit, 50.0f, c.filter);
    EXPECT_EQ(found ? hit.collider->gameObject().name() : std::string(), c.expected) << c.what;
  }
  Physics::setQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit, 50.0f,
                               {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, &dog->transform()}));
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  EXPECT_NE(volume, nullptr);
}

TEST(PhysicsQuery, RaycastAllListsEveryColliderNearestFirst) {
  test::TestEngine t;
  test::makeFloor();
  for (int i = 1; i <= 3; ++i) {
    GameObject* ball = GameObject::create("Ball" + std::to_string(i));
    ball->transform().setPosition({0.0f, static_cast<float>(i) * 2.0f, 0.0f});
    ball->addComponent<SphereCollider>();
  }
  std::vector<RaycastHit> hits = Physics::raycastAll({0.0f, 20.0f, 0.0f}, Vector3::down(), 30.0f);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball3", "Ball2", "Ball1", "Floor"}));
  EXPECT_NEAR(hits[0].distance, 20.0f - 6.5f, 1e-3f);
}

TEST(PhysicsQuery, RaysPassThroughTheBackOfMeshTriangles) {
  test::TestEngine t;
  GameObject* ground = GameObject::create("Ground");
  // One quad facing up at height 0.
  ground->addComponent<MeshCollider>()->setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                                {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  EXPECT_TRUE(Physics::raycast({1.0f, 3.0f, 1.0f}, Vector3::down(), hit, 10.0f));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_FALSE(Physics::raycast({1.0f, -3.0f, 1.0f}, Vector3::up(), hit, 10.0f));
}

TEST(PhysicsQuery, HeightFieldIsHitWhereItsSurfaceIs) {
  test::TestEngine t;
  GameObject* land = GameObject::create("Land");
  land->transform().setPosition({-10.0f, 0.0f, -10.0f});
  // A ramp rising along +X from 0 to 4 over 20 units.
  std::vector<float> heights;
  for (int z = 0; z < 5; ++z) {
    for (int x = 0; x < 5; ++x) heights.push_back(static_cast<float>(x) / 4.0f);
  }
  auto* terrain = land->addComponent<TerrainCollider>();
  terrain->setHeights(5, 5, heights, {20.0f, 4.0f, 20.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, 3.0f}, Vector3::down(), hit, 20.0f));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  EXPECT_NEAR(terrain->heightAt(10.0f, 13.0f), 2.0f, 1e-4f);
  ASSERT_TRUE(Physics::raycast({-9.0f, 10.0f, 0.0f}, Vector3::down(), hit, 20.0f));
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-3f);
}

TEST(PhysicsQuery, SphereCastStopsWhereTheSphereMeetsTheGround) {
  test::TestEngine t;
  test::makeFloor();
  RaycastHit hit;
  ASSERT_TRUE(Physics::sphereCast({0.0f, 5.0f, 0.0f}, 0.5f, Vector3::down(), hit, 10.0f));
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
  EXPECT_FALSE(Physics::sphereCast({0.0f, 5.0f, 0.0f}, 0.5f, Vector3::down(), hit, 4.0f));
}

TEST(PhysicsQuery, MovedStaticColliderIsFoundAtItsNewPlace) {
  test::TestEngine t;
  GameObject* floor = test::makeFloor();
  ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f));
  floor->transform().setPosition({100.0f, -0.5f, 0.0f});
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f));
  floor->transform().setLocalScale({1.0f, 4.0f, 1.0f});  // now 4 units thick, top at 1.5
  t.frames(1, 0.02f);                                    // a new scale takes hold with the next physics step
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({100.0f, 5.0f, 0.0f}, Vector3::down(), hit, 10.0f));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST(PhysicsQuery, RaysInARowSeeEveryMoveAndLayerChangeMadeBetweenThem) {
  test::TestEngine t;
  GameObject* floor = test::makeFloor();
  GameObject* rock = test::makeFloor();
  rock->transform().setPosition({50.0f, -0.5f, 0.0f});
  const QueryFilter groundOnly = Physics::mask(1 << kGroundLayer);
  floor->setLayer(kGroundLayer);
  EXPECT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, groundOnly));
  EXPECT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, groundOnly)) << "nothing changed";
  floor->setLayer(kOtherLayer);
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, groundOnly))
      << "a new layer only";
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, groundOnly));
  floor->setLayer(kGroundLayer);
  GameObject* holder = GameObject::create("Holder");
  rock->transform().setParent(&holder->transform());
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, Physics::mask(1 << 0)));
  holder->transform().setPosition({-50.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f, Physics::mask(1 << 0)))
      << "its parent moved it under the ray";
}

TEST(PhysicsQuery, CastsStartingInsideAColliderDoNotMeetIt) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* crate = GameObject::create("Crate");
  crate->transform().setPosition({0.0f, 3.0f, 0.0f});
  crate->addComponent<BoxCollider>()->setSize({2.0f, 2.0f, 2.0f});
  GameObject* ball = GameObject::create("Ball");
  ball->transform().setPosition({0.0f, 6.0f, 0.0f});
  ball->addComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.0f, 3.0f, 0.0f}, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  ASSERT_TRUE(Physics::raycast({0.0f, 6.0f, 0.0f}, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  ASSERT_TRUE(Physics::sphereCast({0.0f, 3.0f, 0.0f}, 0.25f, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
}

TEST(PhysicsQuery, BadInputIsLoggedAndFindsNothing) {
  test::TestEngine t;
  test::makeFloor();
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics::raycast({0.0f, nan, 0.0f}, Vector3::down(), 10.0f));
  EXPECT_TRUE(t.log().containsFragment("not a number"));
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::zero(), 10.0f));
  EXPECT_TRUE(Physics::overlapSphere({0.0f, 0.0f, 0.0f}, -1.0f).empty());
  EXPECT_EQ(LayerMask::getMask({"NoSuchLayer"}), 0);
  EXPECT_TRUE(t.log().containsFragment("NoSuchLayer"));
}

TEST(PhysicsQuery, LayerNamesMapBothWays) {
  test::TestEngine t;
  LayerMask::setLayerName(kGroundLayer, "Ground");
  EXPECT_EQ(LayerMask::nameToLayer("Ground"), kGroundLayer);
  EXPECT_EQ(LayerMask::nameToLayer("ground"), -1);
  EXPECT_EQ(LayerMask::layerToName(4), "Water");
  EXPECT_EQ(LayerMask::getMask({"Default", "Ground"}), 1 | (1 << kGroundLayer));
  test::TestEngine fresh;  // names belong to a run
  EXPECT_EQ(LayerMask::nameToLayer("Ground"), -1);
}

}  // namespace
}  // namespace dogsim
