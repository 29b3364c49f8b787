#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim {
namespace {

TEST(Transform, WorldPlacementFollowsTheParentChain) {
  test::TestEngine t;
  GameObject* parent = GameObject::create("Parent");
  GameObject* child = GameObject::create("Child", &parent->transform());
  child->transform().setLocalPosition({0, 0, 1});
  parent->transform().setPosition({5, 0, 0});
  parent->transform().setRotation(Quaternion::euler(0, 90, 0));

  EXPECT_TRUE(test::near(child->transform().position(), {6, 0, 0}))
      << "forward of a parent turned right is +X";
  EXPECT_TRUE(test::near(child->transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(test::near(parent->transform().inverseTransformPoint({6, 0, 0}), {0, 0, 1}));

  child->transform().setParent(nullptr, true);
  EXPECT_TRUE(test::near(child->transform().position(), {6, 0, 0}));
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST(Transform, PlacingInOneCallLandsWhereTwoCallsDoAndMarksWhatLiesBelow) {
  test::TestEngine t;
  GameObject* parent = GameObject::create("Parent");
  parent->transform().setPosition({2, 1, -3});
  parent->transform().setRotation(Quaternion::euler(10, 70, 0));
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* once = GameObject::create("Once", &parent->transform());
  GameObject* twice = GameObject::create("Twice", &parent->transform());
  GameObject* grandchild = GameObject::create("Paw", &once->transform());
  grandchild->transform().setLocalPosition({0, 0, 1});
  const Vector3 position{4, 0, 5};
  const Quaternion rotation = Quaternion::euler(0, -30, 5);
  grandchild->transform().position();
  grandchild->transform().clearHasChanged();

  once->transform().setPositionAndRotation(position, rotation);
  twice->transform().setPosition(position);
  twice->transform().setRotation(rotation);

  EXPECT_TRUE(test::near(once->transform().position(), position));
  EXPECT_TRUE(test::near(once->transform().forward(), twice->transform().forward()));
  EXPECT_TRUE(test::near(once->transform().up(), twice->transform().up()));
  EXPECT_TRUE(grandchild->transform().hasChanged());
  EXPECT_TRUE(test::near(grandchild->transform().position(), position + once->transform().forward() * 2.0f));

  once->transform().setLocalPositionAndRotation({0, 1, 0}, Quaternion::identity());
  EXPECT_TRUE(test::near(once->transform().forward(), parent->transform().forward()));
  EXPECT_TRUE(test::near(once->transform().position(), parent->transform().transformPoint({0, 1, 0})));
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {300, 120, 15}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::euler(e).eulerAngles();
    EXPECT_LT(Quaternion::angle(Quaternion::euler(back), Quaternion::euler(e)), 0.01f)
        << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, ReparentingUnderADescendantIsRefused) {
  test::TestEngine t;
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B", &a->transform());
  a->transform().setParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(t.log().containsFragment("descendant"));
}

TEST(Transform, SiblingOrderCanBeChanged) {
  test::TestEngine t;
  GameObject* root = GameObject::create("Root");
  GameObject* a = GameObject::create("A", &root->transform());
  GameObject::create("B", &root->transform());
  a->transform().setAsLastSibling();
  EXPECT_EQ(root->transform().getChild(0)->gameObject().name(), "B");
  EXPECT_EQ(a->transform().siblingIndex(), 1);
}

}  // namespace
}  // namespace dogsim
