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

namespace dogsim {
namespace {

// Each move of an ancestor reaches everything below it, also after the
// matrices below were read or their change flags cleared between moves, and
// for an object made under a parent that had just moved.
TEST(Transform, EveryMoveOfAnAncestorReachesWhatLiesBelow) {
  test::TestEngine t;
  GameObject* root = GameObject::create("Root");
  GameObject* child = GameObject::create("Child", &root->transform());
  GameObject* paw = GameObject::create("Paw", &child->transform());
  child->transform().setLocalPosition({0, 1, 0});
  paw->transform().setLocalPosition({0, 0, 1});

  root->transform().setPosition({1, 0, 0});
  EXPECT_TRUE(test::near(paw->transform().position(), {1, 1, 1}));
  root->transform().setPosition({2, 0, 0});
  child->transform().setLocalPosition({0, 2, 0});
  EXPECT_TRUE(test::near(paw->transform().position(), {2, 2, 1}));

  paw->transform().clearHasChanged();
  root->transform().setPosition({3, 0, 0});
  EXPECT_TRUE(paw->transform().hasChanged());
  EXPECT_TRUE(test::near(paw->transform().position(), {3, 2, 1}));

  root->transform().setPosition({4, 0, 0});
  GameObject* late = GameObject::create("Late", &child->transform());
  late->transform().clearHasChanged();
  root->transform().setPosition({5, 0, 0});
  EXPECT_TRUE(late->transform().hasChanged());
  EXPECT_TRUE(test::near(late->transform().position(), {5, 2, 0}));
  EXPECT_TRUE(test::near(paw->transform().position(), {5, 2, 1}));
}

TEST(Transform, ActiveInHierarchyFollowsActivationAndReparenting) {
  test::TestEngine t;
  GameObject* top = GameObject::create("Top");
  GameObject* middle = GameObject::create("Middle", &top->transform());
  GameObject* leaf = GameObject::create("Leaf", &middle->transform());
  GameObject* elsewhere = GameObject::create("Elsewhere");
  EXPECT_TRUE(leaf->activeInHierarchy());

  top->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  leaf->transform().setParent(&elsewhere->transform());
  EXPECT_TRUE(leaf->activeInHierarchy());
  leaf->transform().setParent(&middle->transform());
  EXPECT_FALSE(leaf->activeInHierarchy());
  top->setActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  leaf->setActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(middle->activeInHierarchy());
}

}  // namespace
}  // namespace dogsim
