#include "platform/physics/root_contacts.h"

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr float kStep = 0.02f;

/// A trigger that writes down when a root comes in and goes out.
class RootLog final : public Behaviour {
 public:
  std::vector<std::string> entries;
  RootContacts contacts;

  void OnTriggerEnter(Collider& other) override {
    if (GameObject* root = contacts.enter(other)) entries.push_back("in:" + root->name());
  }
  void OnTriggerExit(Collider& other) override {
    if (GameObject* root = contacts.exit(other)) entries.push_back("out:" + root->name());
  }
};

/// A body without gravity, of a capsule and two trigger spheres in front of
/// it (a bite and a paw), gliding along +X.
Rigidbody* makeThreeColliderBody(const std::string& name, Vector3 at, float speed) {
  GameObject* root = test::makeCapsuleBody(name, at);
  auto* body = root->getComponent<Rigidbody>();
  body->setUseGravity(false);
  for (const char* part : {"Bite", "Paw"}) {
    GameObject* child = GameObject::create(part, &root->transform());
    child->transform().setLocalPosition({0.6f, part[0] == 'B' ? 0.6f : -0.8f, 0.0f});
    auto* sphere = child->addComponent<SphereCollider>();
    sphere->setRadius(0.2f);
    sphere->setIsTrigger(true);
  }
  body->setVelocity({speed, 0.0f, 0.0f});
  return body;
}

class RootContactsTest : public ::testing::Test {
 protected:
  RootContactsTest() {
    volume = test::makeTriggerBox("Portal", {0.0f, 1.0f, 0.0f}, {2.0f, 4.0f, 2.0f});
    log = volume->addComponent<RootLog>();
  }
  void Steps(int count) { t.frames(count, kStep); }

  test::TestEngine t;
  GameObject* volume = nullptr;
  RootLog* log = nullptr;
};

TEST_F(RootContactsTest, ABodyOfThreeCollidersPassingThroughEntersOnceAndLeavesOnce) {
  Rigidbody* dog = makeThreeColliderBody("Dog", {-4.0f, 0.0f, 0.0f}, 5.0f);
  Steps(90);
  ASSERT_GT(dog->position().x, 3.0f);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"in:Dog", "out:Dog"}));
}

TEST_F(RootContactsTest, TwoBodiesAreTwoRoots) {
  makeThreeColliderBody("Dog", {-0.2f, 0.0f, 0.0f}, 0.0f);
  makeThreeColliderBody("Fox", {0.2f, 0.0f, 0.3f}, 0.0f);
  Steps(2);
  EXPECT_EQ(log->contacts.rootCount(), 2);
  EXPECT_EQ(log->entries.size(), 2u);
}

TEST_F(RootContactsTest, ARootWhoseCollidersAreAllSwitchedOffInsideIsNoLongerInsideAndEntersAgain) {
  Rigidbody* dog = makeThreeColliderBody("Dog", {0.0f, 0.0f, 0.0f}, 0.0f);
  Steps(2);
  ASSERT_TRUE(log->contacts.contains(dog->gameObject()));

  auto colliders = dog->gameObject().getComponentsInChildren<Collider>();
  colliders[0]->setEnabled(false);
  Steps(2);
  EXPECT_TRUE(log->contacts.contains(dog->gameObject())) << "the other colliders are still inside";

  for (Collider* c : colliders) c->setEnabled(false);
  Steps(2);
  EXPECT_FALSE(log->contacts.contains(dog->gameObject()));
  EXPECT_TRUE(log->contacts.empty());

  for (Collider* c : colliders) c->setEnabled(true);
  Steps(2);
  EXPECT_EQ(log->entries, (std::vector<std::string>{"in:Dog", "in:Dog"}));
}

TEST_F(RootContactsTest, ACollidersRootIsItsBodyElseItsHierarchysTop) {
  Rigidbody* dog = makeThreeColliderBody("Dog", {10.0f, 0.0f, 0.0f}, 0.0f);
  Collider* paw = dog->transform().find("Paw")->gameObject().getComponent<Collider>();
  EXPECT_EQ(&RootContacts::rootOf(*paw), &dog->gameObject());

  GameObject* shed = GameObject::create("Shed");
  GameObject* wall = GameObject::create("Wall", &shed->transform());
  auto* box = wall->addComponent<BoxCollider>();
  EXPECT_EQ(&RootContacts::rootOf(*box), shed);
}

}  // namespace
}  // namespace dogsim
