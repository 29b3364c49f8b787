/*
 * Checks the on-screen marker that leads the player to a target: hidden without one, placed over a
 * target in view with the distance in metres, and held at a screen edge with a pointer when the
 * target is out of view. A test sets a target, runs frames so that the marker recomputes, then
 * reads its screen position, rectangle and text. The expected numbers rest on the fixture's screen
 * size, camera and edge margin.
 */
#include "world/navigation_marker.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/sky_fixture.h"

namespace dogsim::test {
namespace {

/// A 1920 x 1080 screen seen by a camera at the origin looking along +z,
/// with a marker from "World/NavMarker" (90 units from every edge).
class NavigationMarkerTest : public SkyFixture {
 protected:
  NavigationMarkerTest() {
    GameObject* camera = GameObject::create("Main Camera");
    // The tag makes this the camera that Camera::main() returns, which the in-view test uses to
    // compute its expected position.
    camera->setTag(Camera::kMainCameraTag);
    camera->addComponent<Camera>();
    GameObject* object = Resources::Instantiate(Resources::Load("World/NavMarker"));
    marker = object->getComponent<NavigationMarker>();
    t.frames(1);
  }

  /// A target whose marker point (2 m above it) is at `point`.
  Transform& TargetAt(Vector3 point) {
    GameObject* goal = GameObject::create("Goal");
    // Lowers the goal by the marker's own offset: for a point at (-3, 1, 10) and an offset of 2
    // the goal sits at (-3, -1, 10).
    goal->transform().setPosition(point - Vector3{0, marker->heightOffset, 0});
    return goal->transform();
  }

  Vector2 MarkerCentreOnScreen() { return marker->marker->screenRect().center(); }
  bool PointerShown() { return marker->pointer->gameObject().activeInHierarchy(); }
  std::string Distance() { return marker->distanceText->text(); }

  Ref<NavigationMarker> marker;
};

TEST_F(NavigationMarkerTest, WithoutATargetTheMarkerIsHidden) {
  EXPECT_FALSE(marker->isShown());
  EXPECT_FALSE(marker->marker->gameObject().activeSelf());
  Transform& goal = TargetAt({0, 0, 10});
  marker->SetTarget(&goal);
  t.frames(1);
  EXPECT_TRUE(marker->isShown());
  EXPECT_TRUE(marker->marker->gameObject().activeSelf());
  // Hide takes effect at once, before another frame runs; the frame after it shows that the update
  // does not bring the marker back.
  marker->Hide();
  EXPECT_FALSE(marker->marker->gameObject().activeSelf());
  t.frames(1);
  EXPECT_FALSE(marker->isShown());

  marker->SetTarget(&goal);
  t.frames(1);
  // A target that is destroyed, not cleared, must also hide the marker. The two frames give the
  // destruction time to be noticed.
  Object::Destroy(&goal.gameObject());
  t.frames(2);
  EXPECT_FALSE(marker->isShown());
  EXPECT_FALSE(marker->marker->gameObject().activeSelf());
}

TEST_F(NavigationMarkerTest, ATargetInViewHasTheMarkerOverItAndTheDistanceInMetres) {
  marker->SetTarget(&TargetAt({-3, 1, 10}));
  t.frames(1);
  EXPECT_TRUE(marker->isOnScreen());
  EXPECT_FALSE(PointerShown());
  const Vector3 expected = Camera::main()->worldToScreenPoint({-3, 1, 10});
  EXPECT_NEAR(marker->screenPosition().x, expected.x, 0.5f);
  EXPECT_NEAR(marker->screenPosition().y, expected.y, 0.5f);
  t.frames(1);
  EXPECT_NEAR(MarkerCentreOnScreen().x, expected.x, 1.0f);
  EXPECT_NEAR(MarkerCentreOnScreen().y, expected.y, 1.0f);
  // 960 is half the screen width, so a target with negative x appears on the left.
  EXPECT_LT(expected.x, 960.0f);
  // The length is sqrt(9 + 1 + 100), about 10.49, shown in whole metres.
  EXPECT_EQ(Distance(), "10 m");  // from the camera to (-3, -1, 10)

  GameObject* dog = GameObject::create("Dog");
  dog->transform().setPosition({-3, -1, 6});
  // Once a player is set the distance is measured from it: from z 6 to z 10 is 4 m.
  marker->player = &dog->transform();
  t.frames(1);
  EXPECT_EQ(Distance(), "4 m");
}

TEST_F(NavigationMarkerTest, ATargetOutOfViewHoldsTheMarkerAtTheEdgeOnItsSideWithThePointerOut) {
  struct Row {
    const char* where;
    Vector3 point;
    Vector2 edge;  // the coordinate held at the edge; the other is free (-1)
    Vector2 pointer;
  };
  // With a margin of 90 the marker is held at x 90 or 1920 - 90 = 1830, and at y 90 or 1080 - 90 =
  // 990. Points behind the camera have rows of their own because a plain perspective projection
  // mirrors them; one straight behind goes to the bottom edge.
  const Row rows[] = {
      {"far right", {100, 0, 10}, {1830, -1}, {1, 0}},
      {"far left", {-100, 0, 10}, {90, -1}, {-1, 0}},
      {"high above", {0, 100, 10}, {-1, 990}, {0, 1}},
      {"behind, to the right", {5, 0, -10}, {1830, -1}, {1, 0}},
      {"right behind", {0, 0, -10}, {-1, 90}, {0, -1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    Transform& goal = TargetAt(row.point);
    marker->SetTarget(&goal);
    t.frames(2);
    EXPECT_FALSE(marker->isOnScreen());
    EXPECT_TRUE(PointerShown());
    const Vector2 at = marker->screenPosition();
    if (row.edge.x >= 0) {
      EXPECT_NEAR(at.x, row.edge.x, 0.5f);
    }
    if (row.edge.y >= 0) {
      EXPECT_NEAR(at.y, row.edge.y, 0.5f);
    }
    EXPECT_NEAR(MarkerCentreOnScreen().x, at.x, 1.0f);
    EXPECT_NEAR(MarkerCentreOnScreen().y, at.y, 1.0f);
    // Only the direction is compared, so the pointer's distance from the centre is free to change.
    const Vector2 out = marker->pointer->anchoredPosition().normalized();
    EXPECT_NEAR(out.x, row.pointer.x, 0.05f);
    EXPECT_NEAR(out.y, row.pointer.y, 0.05f);
    Object::Destroy(&goal.gameObject());
  }
}

}  // namespace
}  // namespace dogsim::test
