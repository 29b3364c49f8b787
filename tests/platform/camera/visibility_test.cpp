#include <gtest/gtest.h>

#include "box_renderer.h"
#include "platform/camera/camera.h"
#include "platform/engine/behaviour.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"
#include "support/visibility_counter.h"

namespace dogsim {
namespace {

using test::VisibilityCounter;

class VisibilityTest : public ::testing::Test {
 protected:
  test::TestEngine t;
  Camera* camera = makeCamera("Main Camera", Vector3::zero());
  GameObject* box = GameObject::create("Box");
  test::BoxRenderer* renderer = box->addComponent<test::BoxRenderer>();
  VisibilityCounter* counter = box->addComponent<VisibilityCounter>();

  static Camera* makeCamera(const char* name, Vector3 position) {
    GameObject* o = GameObject::create(name);
    o->transform().setPosition(position);
    return o->addComponent<Camera>();
  }
  void place(Vector3 p) { box->transform().setPosition(p); }
};

TEST_F(VisibilityTest, RendererThatLeavesTheViewGetsItsInvisibleNoticeOnce) {
  place({0.0f, 0.0f, 10.0f});
  t.frames(3);
  EXPECT_EQ(counter->visible, 1);
  EXPECT_TRUE(renderer->isVisible());
  place({0.0f, 0.0f, -10.0f});
  t.frames(5);
  EXPECT_EQ(counter->invisible, 1);
  EXPECT_FALSE(renderer->isVisible());
  place({0.0f, 0.0f, 10.0f});
  t.frames(2);
  EXPECT_EQ(counter->visible, 2);
  EXPECT_EQ(counter->invisible, 1);
}

TEST_F(VisibilityTest, EdgesOfTheViewDecide) {
  struct Case {
    const char* what;
    Vector3 position;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 50}, true},
      {"behind", {0, 0, -5}, false},
      {"beyond the far plane", {0, 0, 1002}, false},
      {"just inside the far plane", {0, 0, 1000.2f}, true},
      {"far to the side", {100, 0, 10}, false},
      {"straddling the left edge", {-10.7f, 0, 10}, true},
      {"just past the left edge", {-11.4f, 0, 10}, false},
      {"inside the near plane", {0, 0, 0.1f}, true},
  };
  for (const Case& c : cases) {
    place(c.position);
    t.frames(1);
    EXPECT_EQ(renderer->isVisible(), c.seen) << c.what;
  }
}

TEST_F(VisibilityTest, SeenByAnyCameraCounts) {
  Camera* second = makeCamera("Second", {0.0f, 0.0f, 100.0f});
  second->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  place({0.0f, 0.0f, 50.0f});
  t.frames(1);
  camera->setEnabled(false);
  t.frames(1);
  EXPECT_EQ(counter->invisible, 0);
  second->gameObject().setActive(false);
  t.frames(1);
  EXPECT_EQ(counter->visible, 1);
  EXPECT_EQ(counter->invisible, 1);
}

TEST_F(VisibilityTest, CullingMaskAndDisabledRenderersHideIt) {
  place({0.0f, 0.0f, 10.0f});
  t.frames(1);
  box->setLayer(5);
  camera->cullingMask = ~(1u << 5);
  t.frames(1);
  EXPECT_EQ(counter->invisible, 1);
  camera->cullingMask = 0xFFFFFFFFu;
  t.frames(1);
  renderer->setEnabled(false);
  t.frames(1);
  EXPECT_EQ(counter->visible, 2);
  EXPECT_EQ(counter->invisible, 2);
}

TEST_F(VisibilityTest, RenderersAddedLaterAreSeenAndDestroyedOnesAreLeftAlone) {
  place({0.0f, 0.0f, 10.0f});
  t.frames(2);
  GameObject* late = GameObject::create("Late");
  late->transform().setPosition({2.0f, 0.0f, 10.0f});
  auto* lateCounter = late->addComponent<VisibilityCounter>();
  late->addComponent<test::BoxRenderer>();
  t.frames(1);
  EXPECT_EQ(lateCounter->visible, 1);
  Object::Destroy(box);
  t.frames(2);
  late->transform().setPosition({2.0f, 0.0f, -10.0f});
  t.frames(1);
  EXPECT_EQ(lateCounter->invisible, 1);
}

TEST_F(VisibilityTest, TheRenderersOfANewlyLoadedSceneAreSeen) {
  t.engine().scenes().registerScene("Field", [](Scene&) {
    GameObject* eye = GameObject::create("Main Camera");
    eye->addComponent<Camera>();
    GameObject* rock = GameObject::create("Rock");
    rock->transform().setPosition({0.0f, 0.0f, 10.0f});
    rock->addComponent<test::BoxRenderer>();
  });
  t.frames(2);
  SceneManager::LoadScene("Field");
  t.frames(3);
  ASSERT_NE(GameObject::find("Rock"), nullptr);
  EXPECT_TRUE(GameObject::find("Rock")->getComponent<test::BoxRenderer>()->isVisible());
}

TEST_F(VisibilityTest, DeactivatedObjectGetsItsNoticeToo) {
  place({0.0f, 0.0f, 10.0f});
  t.frames(1);
  box->setActive(false);
  t.frames(1);
  EXPECT_EQ(counter->invisible, 1);
}

}  // namespace
}  // namespace dogsim

namespace dogsim {
namespace {

/// A mesh renderer's box follows its parent's moves, a reshaped mesh and a
/// lost or late mesh filter, frame after frame.
TEST(MeshVisibility, TheMeshBoxFollowsMovesReshapesAndTheFilter) {
  test::TestEngine t;
  GameObject* eye = GameObject::create("Main Camera");
  eye->addComponent<Camera>();
  GameObject* cart = GameObject::create("Cart");
  GameObject* wheel = GameObject::create("Wheel", &cart->transform());
  auto* renderer = wheel->addComponent<MeshRenderer>();
  t.frames(1);
  EXPECT_FALSE(renderer->isVisible()) << "no filter: a point at the camera's own place";

  std::shared_ptr<Mesh> shape = ProceduralMesh::box();
  auto* filter = wheel->addComponent<MeshFilter>(shape);
  cart->transform().setPosition({0.0f, 0.0f, 10.0f});
  t.frames(1);
  EXPECT_TRUE(renderer->isVisible());

  cart->transform().setPosition({0.0f, 0.0f, -10.0f});
  t.frames(1);
  EXPECT_FALSE(renderer->isVisible());

  // Grown towards the view without the object moving.
  for (Vector3& p : shape->positions) p.z += 20.0f;
  shape->markChanged();
  t.frames(1);
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_TRUE(test::near(renderer->worldBounds().center, {0.0f, 0.0f, 10.0f}));

  Object::Destroy(filter);
  t.frames(1);
  EXPECT_EQ(renderer->mesh(), nullptr);
  EXPECT_TRUE(test::near(renderer->worldBounds().center, {0.0f, 0.0f, -10.0f}));
  wheel->addComponent<MeshFilter>(ProceduralMesh::box());
  EXPECT_NE(renderer->mesh(), nullptr);
}

}  // namespace
}  // namespace dogsim
