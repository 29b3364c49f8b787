/*
 * Checks the invisible box that stands in for an object's visible shape. The box is set in the
 * object's own space, carried into the world by its transform, and compared with the camera's view
 * each frame; components on the same object hear when it enters or leaves.
 */
#include "platform/render/bounds_renderer.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/transform.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim {
namespace {

// Counts the notices, so a test can tell a single one from repeats.
class NoticeCounter : public Behaviour {
 public:
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

TEST(BoundsRenderer, ItsBoxFollowsThePlacementTurnAndScaleOfItsObject) {
  test::TestEngine t;
  GameObject* area = GameObject::create("Area");
  auto* bounds = area->addComponent<BoundsRenderer>();
  bounds->center = {0.0f, 2.0f, 0.0f};
  // The negative depth must come out as a positive extent: half of 2 is 1.
  bounds->size = {4.0f, 4.0f, -2.0f};
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale;
    Vector3 center;
    Vector3 extents;
  };
  // Every row sets position, turn and scale, so nothing carries over from the row before. A
  // quarter turn about y swaps the x and z extents, making {2, 2, 1} into {1, 2, 2}.
  const Case cases[] = {
      {"in place", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 2, 0}, {2, 2, 1}},
      {"moved", {10, 0, -5}, {0, 0, 0}, {1, 1, 1}, {10, 2, -5}, {2, 2, 1}},
      {"turned a quarter", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 2, 0}, {1, 2, 2}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 3}, {0, 2, 0}, {4, 2, 3}},
  };
  for (const Case& c : cases) {
    area->transform().setPosition(c.position);
    area->transform().setEulerAngles(c.eulerAngles);
    area->transform().setLocalScale(c.scale);
    const Bounds b = bounds->worldBounds();
    EXPECT_TRUE(test::near(b.center, c.center, 1e-4f)) << c.what;
    EXPECT_TRUE(test::near(b.extents, c.extents, 1e-4f)) << c.what;
  }
}

TEST(BoundsRenderer, AHeadlessCameraTellsItWhenItsBoxComesIntoViewAndLeaves) {
  test::TestEngine t;
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag(Camera::kMainCameraTag);
  eye->addComponent<Camera>();
  GameObject* area = GameObject::create("Spawner");
  area->transform().setPosition({40.0f, 0.0f, 10.0f});
  auto* bounds = area->addComponent<BoundsRenderer>();
  // Spans x from 32 to 48, too far to the side for a camera at the origin.
  bounds->size = {16.0f, 4.0f, 16.0f};
  auto* counter = area->addComponent<NoticeCounter>();
  t.frames(1);
  EXPECT_EQ(counter->visible, 0) << "its centre is out of view";
  // The centre stays at x = 40, but the near edge moves from 32 to 10 and into view. A test of the
  // centre alone would miss it.
  bounds->size = {60.0f, 4.0f, 16.0f};
  t.frames(1);
  EXPECT_EQ(counter->visible, 1) << "its near edge is in view";
  // Turning the camera round puts the box behind it.
  eye->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  t.frames(1);
  EXPECT_EQ(counter->invisible, 1);
}

}  // namespace
}  // namespace dogsim
