#include "platform/camera/renderer_group.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "support/test_engine.h"
#include "support/visibility_counter.h"

namespace dogsim {
namespace {

using test::VisibilityCounter;

MeshRenderer* Shape(const char* name, Transform& parent, Vector3 at) {
  GameObject* object = GameObject::create(name, &parent);
  object->transform().setLocalPosition(at);
  object->addComponent<MeshFilter>(ProceduralMesh::box({0.2f, 0.2f, 0.2f}));
  return object->addComponent<MeshRenderer>();
}

/// A camera at the origin looking along +Z, and a group whose sphere of
/// reach 16 holds a shape at its centre and one 14 to its right: at 10 in
/// front of the camera the first is in view, the second beside it.
class RendererGroupTest : public ::testing::Test {
 protected:
  RendererGroupTest() {
    group = figure->addComponent<RendererGroup>();
    group->reach = 16.0f;
    centre = Shape("Centre", figure->transform(), Vector3::zero());
    side = Shape("Side", figure->transform(), {14.0f, 0.0f, 0.0f});
    centreNotices = centre->gameObject().addComponent<VisibilityCounter>();
    sideNotices = side->gameObject().addComponent<VisibilityCounter>();
    place({0.0f, 0.0f, 10.0f});
  }
  void place(Vector3 p) { figure->transform().setPosition(p); }

  test::TestEngine t;
  Camera* eye = GameObject::create("Main Camera")->addComponent<Camera>();
  GameObject* figure = GameObject::create("Figure");
  RendererGroup* group = nullptr;
  MeshRenderer* centre = nullptr;
  MeshRenderer* side = nullptr;
  VisibilityCounter* centreNotices = nullptr;
  VisibilityCounter* sideNotices = nullptr;
};

TEST_F(RendererGroupTest, InViewEachRendererIsTestedAndOutOfViewAllAreUnseenWithOneNoticeEach) {
  t.frames(2);
  EXPECT_TRUE(group->isSeen());
  EXPECT_TRUE(centre->isVisible());
  EXPECT_FALSE(side->isVisible()) << "in the group's sphere but beside the view";

  place({0.0f, 0.0f, -40.0f});
  t.frames(3);
  EXPECT_FALSE(group->isSeen());
  EXPECT_FALSE(centre->isVisible());
  EXPECT_EQ(centreNotices->invisible, 1);
  EXPECT_EQ(sideNotices->visible + sideNotices->invisible, 0);

  place({-14.0f, 0.0f, 10.0f});
  t.frames(1);
  EXPECT_TRUE(group->isSeen());
  EXPECT_FALSE(centre->isVisible()) << "now the one beside the view";
  EXPECT_TRUE(side->isVisible());

  figure->setActive(false);
  t.frames(1);
  EXPECT_FALSE(group->isSeen());
  EXPECT_FALSE(side->isVisible());
  EXPECT_EQ(sideNotices->invisible, 1);
}

TEST_F(RendererGroupTest, WhatComesIntoViewCatchesUpBeforeItsRenderersAreTested) {
  place({0.0f, 0.0f, -40.0f});
  t.frames(2);
  int raised = 0;
  group->cameIntoView.add([&] {
    ++raised;
    side->transform().setLocalPosition(Vector3::zero());
  });
  place({0.0f, 0.0f, 10.0f});
  t.frames(1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(side->isVisible()) << "moved into view by the catch-up, in the same frame";
  t.frames(3);
  EXPECT_EQ(raised, 1) << "raised once per coming into view";
}

TEST_F(RendererGroupTest, AViewHoldingTheWholeGroupStillLeavesOutWhatIsOffOrOnALayerItDoesNotSee) {
  group->reach = 1.0f;
  side->transform().setLocalPosition({0.5f, 0.0f, 0.0f});
  side->gameObject().setLayer(5);
  eye->cullingMask = ~(1u << 5);
  centre->setEnabled(false);
  place({0.0f, 0.0f, 30.0f});
  t.frames(1);
  EXPECT_FALSE(centre->isVisible());
  EXPECT_FALSE(side->isVisible());
  centre->setEnabled(true);
  eye->cullingMask = 0xFFFFFFFFu;
  t.frames(1);
  EXPECT_TRUE(centre->isVisible());
  EXPECT_TRUE(side->isVisible());
}

TEST_F(RendererGroupTest, ADisabledGroupLeavesEachRendererToItsOwnTest) {
  group->reach = 0.1f;
  group->setEnabled(false);
  place({-14.0f, 0.0f, 10.0f});
  t.frames(1);
  EXPECT_TRUE(side->isVisible()) << "outside the tiny sphere, yet seen on its own";
}

TEST_F(RendererGroupTest, ANestedGroupTakesItsRenderersOutOfTheOuterOne) {
  group->reach = 0.5f;
  GameObject* inner = GameObject::create("Inner", &figure->transform());
  inner->transform().setLocalPosition({0.0f, 0.0f, 30.0f});
  inner->addComponent<RendererGroup>()->reach = 1.0f;
  MeshRenderer* far = Shape("Far", inner->transform(), Vector3::zero());
  place({0.0f, 0.0f, -10.0f});
  t.frames(1);
  EXPECT_FALSE(group->isSeen());
  EXPECT_TRUE(far->isVisible()) << "ahead of the camera, in its own group";
}

/// A root behind the camera with a shape 50 ahead of it, in view.
GameObject* BehindWithAShapeAhead(const char* name) {
  GameObject* root = GameObject::create(name);
  root->transform().setPosition({0.0f, 0.0f, -40.0f});
  Shape("Ahead", root->transform(), {0.0f, 0.0f, 50.0f});
  return root;
}

MeshRenderer* ShapeOf(const GameObject& root) { return root.getComponentInChildren<MeshRenderer>(); }

TEST_F(RendererGroupTest, RenderersAndGroupsAddedLaterFindTheirGroupAndReparentedOnesLeaveIt) {
  t.frames(1);
  GameObject* copied = BehindWithAShapeAhead("Copied");
  copied->addComponent<RendererGroup>()->reach = 1.0f;
  GameObject* loose = BehindWithAShapeAhead("Loose");
  t.frames(1);
  EXPECT_FALSE(ShapeOf(*copied)->isVisible()) << "its group's tiny sphere is behind the camera";
  EXPECT_TRUE(ShapeOf(*loose)->isVisible());

  loose->addComponent<RendererGroup>()->reach = 1.0f;
  MeshRenderer* grown = Shape("Grown", copied->transform(), {0.0f, 1.0f, 50.0f});
  t.frames(1);
  EXPECT_FALSE(ShapeOf(*loose)->isVisible()) << "a group added over a listed renderer takes it in";
  EXPECT_FALSE(grown->isVisible()) << "a renderer added under a group joins it";

  grown->transform().setParent(nullptr);
  t.frames(1);
  EXPECT_TRUE(grown->isVisible()) << "on its own again";
  Object::Destroy(copied);
  Object::Destroy(loose);
  t.frames(2);
  EXPECT_TRUE(centre->isVisible()) << "the first group goes on as before";
}

/// Every corner of the shape's mesh box, in world space.
std::array<Vector3, 8> MeshCorners(const MeshRenderer& shape) {
  const Bounds& box = shape.mesh()->bounds();
  std::array<Vector3, 8> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    corners[i] = shape.transform().transformPoint(box.center + Vector3::scale(box.extents, sign));
  }
  return corners;
}

TEST(RendererGroupReach, HoldsTheShapesHoweverTheJointsBetweenTurn) {
  test::TestEngine t;
  GameObject* root = GameObject::create("Root");
  root->transform().setPosition({3.0f, 1.0f, -2.0f});
  Transform& hip = GameObject::create("Hip", &root->transform())->transform();
  hip.setLocalPosition({0.0f, 0.5f, 0.1f});
  hip.setLocalScale({2.0f, 1.0f, 1.0f});
  Transform& knee = GameObject::create("Knee", &hip)->transform();
  knee.setLocalPosition({0.3f, -0.2f, 0.0f});
  MeshRenderer* foot = Shape("Foot", knee, {0.0f, -0.25f, 0.1f});
  foot->transform().setLocalScale({1.0f, 1.0f, 1.5f});
  MeshRenderer* body = Shape("Body", hip, {0.0f, 0.0f, 0.4f});
  auto* group = root->addComponent<RendererGroup>();
  group->fitReach(0.0f);

  const Vector3 turns[] = {{0, 0, 0},   {90, 0, 0},  {-90, 0, 0},    {0, 90, 0},    {0, 0, 90},
                           {45, 45, 0}, {180, 0, 0}, {30, -60, 120}, {-135, 20, 75}};
  float furthest = 0.0f;
  for (Vector3 hipTurn : turns) {
    for (Vector3 kneeTurn : turns) {
      hip.setLocalRotation(Quaternion::euler(hipTurn));
      knee.setLocalRotation(Quaternion::euler(kneeTurn));
      for (const MeshRenderer* shape : {foot, body}) {
        for (Vector3 corner : MeshCorners(*shape)) {
          const float distance = Vector3::distance(corner, root->transform().position());
          furthest = std::max(furthest, distance);
          EXPECT_LE(distance, group->reach + 1e-4f)
              << shape->name() << " with the hip at " << hipTurn.x << "," << hipTurn.y << "," << hipTurn.z;
        }
      }
    }
  }
  EXPECT_LT(group->reach, furthest * 1.5f) << "a bound, not a guess many times too large";

  group->fitReach(0.25f);
  const float withSlack = group->reach;
  group->fitReach(0.0f);
  EXPECT_FLOAT_EQ(withSlack - group->reach, 0.25f) << "slack is added on top";
}

}  // namespace
}  // namespace dogsim
