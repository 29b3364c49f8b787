#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr float kStep = 0.02f;

TEST(PhysicsBody, VelocityChangeLiftsEveryMassTheSame) {
  std::vector<float> heights;
  for (float mass : {0.2f, 1.0f, 50.0f}) {
    test::TestEngine t;
    GameObject* ball = GameObject::create("Ball");
    ball->addComponent<SphereCollider>();
    auto* body = ball->addComponent<Rigidbody>();
    body->setMass(mass);
    body->addForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-5f) << "mass " << mass;
    t.frames(10, kStep);
    heights.push_back(ball->transform().position().y);
  }
  EXPECT_GT(heights[0], 0.5f);
  EXPECT_FLOAT_EQ(heights[0], heights[1]);
  EXPECT_FLOAT_EQ(heights[1], heights[2]);
}

TEST(PhysicsBody, ImpulseAndForceDependOnMass) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, mass 2, force 10
  };
  for (Case c :
       {Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f},
        Case{ForceMode::Force, 10.0f / 2.0f * kStep}, Case{ForceMode::Acceleration, 10.0f * kStep}}) {
    test::TestEngine t;
    GameObject* box = GameObject::create("Box");
    box->addComponent<BoxCollider>();
    auto* body = box->addComponent<Rigidbody>();
    body->setMass(2.0f);
    body->setUseGravity(false);
    body->addForce({10.0f, 0.0f, 0.0f}, c.mode);
    t.frames(1, kStep);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST(PhysicsBody, FallingBodyComesToRestOnTheFloorAndSleeps) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* crate = GameObject::create("Crate");
  crate->transform().setPosition({0.0f, 3.0f, 0.0f});
  crate->addComponent<BoxCollider>();
  auto* body = crate->addComponent<Rigidbody>();
  t.seconds(1.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  t.seconds(4.0f);
  EXPECT_TRUE(body->isSleeping());
  body->addForce({0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->isSleeping());
}

TEST(PhysicsBody, SleepingBodyWakesWhenItsSupportGoesAway) {
  struct Case {
    const char* what;
    void (*takeAway)(GameObject& floor);
  };
  const Case cases[] = {
      {"destroyed", [](GameObject& floor) { Object::Destroy(&floor); }},
      {"switched off", [](GameObject& floor) { floor.getComponent<Collider>()->setEnabled(false); }},
      {"moved away",
       [](GameObject& floor) {
         floor.transform().setPosition({100.0f, -0.5f, 0.0f});
       }},
  };
  for (const Case& c : cases) {
    test::TestEngine t;
    GameObject* floor = test::makeFloor();
    GameObject* crate = GameObject::create("Crate");
    crate->transform().setPosition({0.0f, 0.5f, 0.0f});
    crate->addComponent<BoxCollider>();
    auto* body = crate->addComponent<Rigidbody>();
    t.seconds(4.0f);
    ASSERT_TRUE(body->isSleeping()) << c.what;
    c.takeAway(*floor);
    t.seconds(1.0f);
    EXPECT_LT(crate->transform().position().y, -2.0f) << c.what;
  }
}

TEST(PhysicsBody, KinematicBodyIsMovedByItsTransformAndCarriesOthers) {
  test::TestEngine t;
  GameObject* lift = GameObject::create("Lift");
  lift->addComponent<BoxCollider>()->setSize({4.0f, 0.2f, 4.0f});
  auto* liftBody = lift->addComponent<Rigidbody>();
  liftBody->setIsKinematic(true);
  GameObject* crate = GameObject::create("Crate");
  crate->transform().setPosition({0.0f, 0.6f, 0.0f});
  crate->addComponent<BoxCollider>();
  crate->addComponent<Rigidbody>();
  t.seconds(0.5f);
  EXPECT_NEAR(lift->transform().position().y, 0.0f, 1e-6f);  // no gravity on a kinematic body
  EXPECT_NEAR(crate->transform().position().y, 0.6f, 0.03f);

  for (int i = 1; i <= 50; ++i) {
    lift->transform().setPosition({0.0f, 0.04f * static_cast<float>(i), 0.0f});
    t.frames(1, kStep);
  }
  EXPECT_NEAR(liftBody->position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(crate->transform().position().y, 2.6f, 0.1f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.0f, 2.3f, 1.8f}, Vector3::down(), hit, 5.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Lift");
}

TEST(PhysicsBody, KinematicBodyJumpingFarIsTeleportedWithoutFlingingOthers) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* ball = GameObject::create("Ball");
  ball->transform().setPosition({5.0f, 0.5f, 0.0f});
  ball->addComponent<SphereCollider>();
  auto* ballBody = ball->addComponent<Rigidbody>();
  GameObject* rider = GameObject::create("Rider");
  rider->transform().setPosition({-5.0f, 0.5f, 0.0f});
  rider->addComponent<BoxCollider>();
  rider->addComponent<Rigidbody>()->setIsKinematic(true);
  t.seconds(0.5f);
  rider->transform().setPosition({4.2f, 0.5f, 0.0f});  // lands just touching the ball
  t.frames(3, kStep);
  EXPECT_LT(ballBody->velocity().magnitude(), 10.0f);
  EXPECT_GT(ball->transform().position().x, 5.0f);  // still pushed out of the way
}

TEST(PhysicsBody, AKinematicBodyCarriedByAFallingOneIsFoundWhereItIsCarried) {
  test::TestEngine t;
  GameObject* crate = GameObject::create("Crate");
  crate->addComponent<SphereCollider>();
  crate->addComponent<Rigidbody>();
  GameObject* basket = GameObject::create("Basket");
  basket->transform().setParent(&crate->transform());
  basket->transform().setLocalPosition({5.0f, 0.0f, 0.0f});
  basket->addComponent<BoxCollider>();
  basket->addComponent<Rigidbody>()->setIsKinematic(true);
  for (int step = 0; step < 25; ++step) {
    t.frames(1, kStep);
    Vector3 below = basket->transform().position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(below + Vector3{0.0f, 5.0f, 0.0f}, Vector3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, below.y + 0.5f, 1e-3f) << "step " << step;
  }
  EXPECT_LT(crate->transform().position().y, -0.5f) << "it fell";
}

TEST(PhysicsBody, MovePositionOfKinematicBodyArrivesAfterTheStep) {
  test::TestEngine t;
  GameObject* door = GameObject::create("Door");
  door->addComponent<BoxCollider>();
  auto* body = door->addComponent<Rigidbody>();
  body->setIsKinematic(true);
  body->movePosition({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(door->transform().position(), Vector3::zero());
  t.frames(1, kStep);
  EXPECT_NEAR(door->transform().position().x, 3.0f, 1e-5f);
}

TEST(PhysicsBody, FrozenRotationKeepsTheBodyUpright) {
  test::TestEngine t;
  GameObject* dog = test::makeCapsuleBody("Dog", {0.0f, 0.0f, 0.0f});
  auto* body = dog->getComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setFreezeRotation(true);
  body->addForceAtPosition({5.0f, 0.0f, 0.0f}, dog->transform().position() + Vector3{0.0f, 1.0f, 0.0f},
                           ForceMode::Impulse);
  t.frames(20, kStep);
  EXPECT_GT(dog->transform().position().x, 1.0f);
  EXPECT_NEAR(Quaternion::angle(dog->transform().rotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

TEST(PhysicsBody, ChildCollidersMoveWithTheBodyAndNeverPushEachOther) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* cart = GameObject::create("Cart");
  cart->transform().setPosition({0.0f, 2.0f, 0.0f});
  cart->addComponent<BoxCollider>()->setSize({2.0f, 1.0f, 1.0f});
  GameObject* bump = GameObject::create("Bump", &cart->transform());
  bump->transform().setLocalPosition({0.5f, 0.3f, 0.0f});  // overlaps the cart's box
  bump->addComponent<SphereCollider>();
  auto* log = cart->addComponent<test::ContactLog>();
  cart->addComponent<Rigidbody>();
  t.seconds(2.0f);
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cart->transform().position().x, 0.0f, 0.05f);
  EXPECT_EQ(bump->getComponent<Collider>()->attachedRigidbody(), cart->getComponent<Rigidbody>());
  for (const std::string& e : log->entries) EXPECT_EQ(e.find("Cart"), std::string::npos) << e;
  EXPECT_EQ(log->entries.front(), "CollisionEnter:Floor");
}

TEST(PhysicsBody, ScalingTheObjectRescalesItsShape) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* ball = GameObject::create("Ball");
  ball->transform().setPosition({0.0f, 3.0f, 0.0f});
  ball->transform().setLocalScale({2.0f, 2.0f, 2.0f});
  ball->addComponent<SphereCollider>();
  ball->addComponent<Rigidbody>();
  t.seconds(2.0f);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
}

TEST(PhysicsBody, MaterialsDecideBounceAndSlide) {
  struct Case {
    float friction;
    float bounciness;
    float minHeightAfterBounce;  // peak height after the first bounce, at least
    float maxHeightAfterBounce;
    float minSlide;  // how far a push of 4 per second slides it, at least
    float maxSlide;
  };
  for (Case c : {Case{0.6f, 0.0f, 0.0f, 0.55f, 0.0f, 2.0f}, Case{0.0f, 0.9f, 1.5f, 10.0f, 5.0f, 100.0f}}) {
    test::TestEngine t;
    GameObject* floor = test::makeFloor();
    floor->getComponent<Collider>()->setFriction(c.friction);
    floor->getComponent<Collider>()->setBounciness(c.bounciness);
    GameObject* ball = GameObject::create("Ball");
    ball->transform().setPosition({0.0f, 4.0f, 0.0f});
    auto* collider = ball->addComponent<BoxCollider>();
    collider->setFriction(c.friction);
    collider->setBounciness(c.bounciness);
    auto* body = ball->addComponent<Rigidbody>();
    body->setFreezeRotation(true);
    bool landed = false;
    float peak = 0.0f;
    for (int i = 0; i < 100; ++i) {
      t.frames(1, kStep);
      landed = landed || ball->transform().position().y < 0.6f;
      if (landed) peak = std::max(peak, ball->transform().position().y);
    }
    EXPECT_GE(peak, c.minHeightAfterBounce) << "bounciness " << c.bounciness;
    EXPECT_LE(peak, c.maxHeightAfterBounce) << "bounciness " << c.bounciness;
    if (c.bounciness > 0.0f) continue;  // slide only the resting one
    body->setVelocity({4.0f, 0.0f, 0.0f});
    t.seconds(2.0f);
    float slid = ball->transform().position().x;
    EXPECT_GE(slid, c.minSlide);
    EXPECT_LE(slid, c.maxSlide);
  }
  test::TestEngine t;
  GameObject* ice = test::makeFloor();
  ice->getComponent<Collider>()->setFriction(0.0f);
  GameObject* puck = GameObject::create("Puck");
  puck->transform().setPosition({0.0f, 0.5f, 0.0f});
  puck->addComponent<BoxCollider>()->setFriction(0.0f);
  auto* body = puck->addComponent<Rigidbody>();
  t.seconds(0.5f);
  body->setVelocity({4.0f, 0.0f, 0.0f});
  t.seconds(1.0f);
  EXPECT_NEAR(puck->transform().position().x, 4.0f, 0.2f);
}

TEST(PhysicsBody, BodyUnderAnotherBodyMovesOnItsOwn) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* crate = GameObject::create("Crate");
  crate->transform().setPosition({0.0f, 2.0f, 0.0f});
  crate->addComponent<BoxCollider>();
  crate->addComponent<Rigidbody>();
  GameObject* ball = GameObject::create("Ball", &crate->transform());
  ball->transform().setLocalPosition({3.0f, 2.0f, 0.0f});
  ball->addComponent<SphereCollider>();
  ball->addComponent<Rigidbody>();
  t.seconds(2.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball->transform().position().x, 3.0f, 0.05f);
  EXPECT_EQ(ball->getComponent<Collider>()->attachedRigidbody(), ball->getComponent<Rigidbody>());
}

TEST(PhysicsBody, MeshOnAMovingBodyFallsAsItsHullWhileATerrainStaysPut) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* rock = GameObject::create("Rock");
  rock->transform().setPosition({0.0f, 3.0f, 0.0f});
  // A flat square fan, not closed: its hull is a thin plate 2 wide.
  rock->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}},
                                              {0, 1, 2, 0, 2, 3});
  rock->addComponent<Rigidbody>();
  GameObject* hill = GameObject::create("Hill");
  hill->transform().setPosition({5.0f, 3.0f, 0.0f});
  hill->addComponent<TerrainCollider>()->setHeights(2, 2, {0, 0, 0, 0}, {2.0f, 1.0f, 2.0f});
  hill->addComponent<Rigidbody>();
  t.seconds(2.0f);
  EXPECT_NEAR(rock->transform().position().y, 0.0f, 0.1f);
  EXPECT_TRUE(t.log().containsFragment("moves with a body but is not convex"));
  EXPECT_TRUE(t.log().containsFragment("cannot move with its body"));
  // The terrain takes no part in its body's motion but stays on its object.
  hill->setLayer(10);
  float hillY = hill->transform().position().y;
  RaycastHit hit;
  ASSERT_TRUE(
      Physics::raycast({6.0f, hillY + 5.0f, 1.0f}, Vector3::down(), hit, 20.0f, Physics::mask(1 << 10)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Hill");
  EXPECT_NEAR(hit.point.y, hillY, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST(PhysicsBody, SameInputsGiveTheSameMotion) {
  auto run = [] {
    test::TestEngine t;
    test::makeFloor();
    std::vector<GameObject*> pile;
    for (int i = 0; i < 6; ++i) {
      GameObject* crate = GameObject::create("Crate");
      crate->transform().setPosition(
          {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0.1f});
      crate->transform().setEulerAngles({0.0f, 10.0f * static_cast<float>(i), 5.0f});
      crate->addComponent<BoxCollider>();
      crate->addComponent<Rigidbody>();
      pile.push_back(crate);
    }
    t.seconds(3.0f);
    std::vector<float> out;
    for (GameObject* crate : pile) {
      Vector3 p = crate->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST(PhysicsBody, ContinuousDetectionStopsAFastBallAtAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  for (Case c : {Case{CollisionDetectionMode::Discrete, false},
                 Case{CollisionDetectionMode::ContinuousDynamic, true}}) {
    test::TestEngine t;
    GameObject* wall = GameObject::create("Wall");
    wall->transform().setPosition({5.0f, 0.0f, 0.0f});
    wall->addComponent<BoxCollider>()->setSize({0.1f, 4.0f, 4.0f});
    GameObject* ball = GameObject::create("Ball");
    ball->addComponent<SphereCollider>()->setRadius(0.1f);
    auto* body = ball->addComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setCollisionDetectionMode(c.mode);
    body->setVelocity({300.0f, 0.0f, 0.0f});
    t.frames(5, kStep);
    EXPECT_EQ(ball->transform().position().x < 5.0f, c.stopped) << static_cast<int>(c.mode);
  }
}

TEST(PhysicsBody, GravityIsTheWorldsUnlessTheBodyOptsOut) {
  test::TestEngine t;
  Physics::setGravity({0.0f, -20.0f, 0.0f});
  auto makeBall = [](const std::string& name, bool gravity) {
    GameObject* ball = GameObject::create(name);
    ball->addComponent<SphereCollider>();
    auto* body = ball->addComponent<Rigidbody>();
    body->setUseGravity(gravity);
    return body;
  };
  Rigidbody* falling = makeBall("Falling", true);
  Rigidbody* floating = makeBall("Floating", false);
  floating->transform().setPosition({5.0f, 0.0f, 0.0f});
  t.frames(10, kStep);
  EXPECT_NEAR(falling->velocity().y, -20.0f * 10 * kStep, 1e-3f);
  EXPECT_EQ(floating->velocity(), Vector3::zero());
  floating->setUseGravity(true);
  t.frames(1, kStep);
  EXPECT_NEAR(floating->velocity().y, -20.0f * kStep, 1e-4f);
}

TEST(PhysicsBody, IgnoredColliderPairPassesThroughEachOther) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* ghost = test::makeCapsuleBody("Ghost", {0.0f, 0.2f, 0.0f});
  Physics::ignoreCollision(*ghost->getComponent<Collider>(),
                           *GameObject::find("Floor")->getComponent<Collider>());
  GameObject* dog = test::makeCapsuleBody("Dog", {3.0f, 0.2f, 0.0f});
  t.seconds(1.0f);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_NEAR(dog->transform().position().y, 1.0f, 0.05f);
}

TEST(PhysicsBody, PlacementThatIsNotANumberIsLoggedAndLeftOut) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* crate = GameObject::create("Crate");
  crate->transform().setPosition({0.0f, 0.5f, 0.0f});
  crate->addComponent<BoxCollider>();
  auto* body = crate->addComponent<Rigidbody>();
  t.frames(5, kStep);
  crate->transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0f});
  t.frames(1, kStep);
  EXPECT_TRUE(t.log().containsFragment("not a number; physics keeps its last placement"));
  EXPECT_NEAR(body->position().x, 0.0f, 1e-3f);
  crate->transform().setPosition({2.0f, 0.5f, 0.0f});
  t.frames(1, kStep);
  EXPECT_NEAR(body->position().x, 2.0f, 1e-3f);
  EXPECT_TRUE(Physics::raycast({2.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f));
}

TEST(PhysicsBody, DragSlowsTheBody) {
  test::TestEngine t;
  GameObject* ball = GameObject::create("Ball");
  ball->addComponent<SphereCollider>();
  auto* body = ball->addComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setDrag(5.0f);
  body->setVelocity({10.0f, 0.0f, 0.0f});
  t.frames(1, kStep);
  EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * kStep), 1e-3f);
}

TEST(PhysicsBody, FixedJointWithoutConnectedBodyHoldsItInTheWorld) {
  test::TestEngine t;
  GameObject* sign = GameObject::create("Sign");
  sign->transform().setPosition({0.0f, 5.0f, 0.0f});
  sign->addComponent<BoxCollider>();
  sign->addComponent<Rigidbody>();
  auto* joint = sign->addComponent<FixedJoint>();
  t.seconds(1.0f);
  EXPECT_TRUE(joint->holding());
  EXPECT_NEAR(sign->transform().position().y, 5.0f, 0.02f);
  joint->setEnabled(false);
  t.seconds(0.5f);
  EXPECT_LT(sign->transform().position().y, 4.0f);
}

TEST(PhysicsBody, JointBreaksForGoodWhenPulledHarderThanItsBreakForce) {
  struct Case {
    float breakForce;
    bool breaks;
  };
  // A 10 kg sign weighs about 98 newtons.
  for (Case c : {Case{50.0f, true}, Case{500.0f, false}}) {
    test::TestEngine t;
    GameObject* sign = GameObject::create("Sign");
    sign->transform().setPosition({0.0f, 5.0f, 0.0f});
    sign->addComponent<BoxCollider>();
    sign->addComponent<Rigidbody>()->setMass(10.0f);
    auto* joint = sign->addComponent<FixedJoint>();
    joint->setBreakForce(c.breakForce);
    t.seconds(1.0f);
    EXPECT_EQ(joint->broken(), c.breaks) << c.breakForce;
    EXPECT_EQ(joint->holding(), !c.breaks) << c.breakForce;
    EXPECT_EQ(sign->transform().position().y < 4.0f, c.breaks) << c.breakForce;
  }
}

// A dog and a sled two metres behind it, floating without gravity, for joint tests.
struct DogAndSled {
  GameObject* dog = GameObject::create("Dog");
  GameObject* sled = GameObject::create("Sled");
  Rigidbody* dogBody = nullptr;

  DogAndSled() {
    dog->addComponent<SphereCollider>();
    dogBody = dog->addComponent<Rigidbody>();
    dogBody->setUseGravity(false);
    sled->transform().setPosition({0.0f, 0.0f, -2.0f});
    sled->addComponent<BoxCollider>();
    sled->addComponent<Rigidbody>()->setUseGravity(false);
  }
};

TEST(PhysicsBody, FixedJointDragsItsBodyWithTheConnectedBody) {
  test::TestEngine t;
  DogAndSled pair;
  GameObject* dog = pair.dog;
  GameObject* sled = pair.sled;
  Rigidbody* dogBody = pair.dogBody;
  sled->addComponent<FixedJoint>()->setConnectedBody(dogBody);
  t.frames(1, kStep);
  for (int i = 0; i < 50; ++i) {
    dogBody->setVelocity({0.0f, 0.0f, 2.0f});
    t.frames(1, kStep);
  }
  EXPECT_GT(dog->transform().position().z, 0.5f);
  EXPECT_NEAR(Vector3::distance(dog->transform().position(), sled->transform().position()), 2.0f, 0.05f);
}

TEST(PhysicsBody, ConfigurableJointKeepsLockedAndLimitedMotionsAndFreesTheRest) {
  struct Case {
    JointMotion vertical;
    float linearLimit;
    float minDrop;
    float maxDrop;
  };
  for (Case c : {Case{JointMotion::Locked, 0.0f, 0.0f, 0.02f}, Case{JointMotion::Limited, 0.5f, 0.45f, 0.55f},
                 Case{JointMotion::Free, 0.0f, 3.0f, 100.0f}}) {
    test::TestEngine t;
    GameObject* lamp = GameObject::create("Lamp");
    lamp->transform().setPosition({0.0f, 5.0f, 0.0f});
    lamp->addComponent<SphereCollider>();
    lamp->addComponent<Rigidbody>();
    auto* joint = lamp->addComponent<ConfigurableJoint>();
    joint->setXMotion(JointMotion::Locked);
    joint->setZMotion(JointMotion::Locked);
    joint->setYMotion(c.vertical);
    joint->setLinearLimit(c.linearLimit);
    t.seconds(1.0f);
    float drop = 5.0f - lamp->transform().position().y;
    EXPECT_GE(drop, c.minDrop) << static_cast<int>(c.vertical);
    EXPECT_LE(drop, c.maxDrop) << static_cast<int>(c.vertical);
    EXPECT_NEAR(lamp->transform().position().x, 0.0f, 0.01f);
  }
}

TEST(PhysicsBody, SledOnALimitedJointIsDraggedAlongAndLetGo) {
  test::TestEngine t;
  DogAndSled pair;
  GameObject* dog = pair.dog;
  GameObject* sled = pair.sled;
  Rigidbody* dogBody = pair.dogBody;
  auto* rope = sled->addComponent<ConfigurableJoint>();
  for (auto set :
       {&ConfigurableJoint::setXMotion, &ConfigurableJoint::setYMotion, &ConfigurableJoint::setZMotion}) {
    (rope->*set)(JointMotion::Limited);
  }
  rope->setLinearLimit(0.5f);
  rope->setConnectedBody(dogBody);
  for (int i = 0; i < 100; ++i) {
    dogBody->setVelocity({0.0f, 0.0f, 3.0f});
    t.frames(1, kStep);
  }
  EXPECT_GT(sled->transform().position().z, 2.5f);
  EXPECT_LT(Vector3::distance(dog->transform().position(), sled->transform().position()), 2.0f + 0.9f);
  rope->setConnectedBody(nullptr);  // now tied where it is
  float z = sled->transform().position().z;
  for (int i = 0; i < 50; ++i) {
    dogBody->setVelocity({0.0f, 0.0f, 3.0f});
    t.frames(1, kStep);
  }
  EXPECT_NEAR(sled->transform().position().z, z, 0.9f);
}

TEST(PhysicsBody, ExplosionPushesNearBodiesHarderAndEachBodyOnce) {
  test::TestEngine t;
  auto makeBall = [](const std::string& name, Vector3 at, bool extraCollider) {
    GameObject* ball = GameObject::create(name);
    ball->transform().setPosition(at);
    ball->addComponent<SphereCollider>();
    if (extraCollider) {
      GameObject* part = GameObject::create(name + "Part", &ball->transform());
      part->addComponent<SphereCollider>();
    }
    ball->addComponent<Rigidbody>()->setUseGravity(false);
    return ball->getComponent<Rigidbody>();
  };
  Rigidbody* near = makeBall("Near", {2.0f, 0.0f, 0.0f}, false);
  Rigidbody* twoParts = makeBall("TwoParts", {0.0f, 0.0f, 2.0f}, true);
  Rigidbody* far = makeBall("Far", {6.0f, 0.0f, 0.0f}, false);
  Rigidbody* outside = makeBall("Outside", {-20.0f, 0.0f, 0.0f}, false);
  Physics::addExplosionForce(100.0f, Vector3::zero(), 10.0f);
  t.frames(1, kStep);
  EXPECT_GT(near->velocity().x, far->velocity().x);
  EXPECT_GT(far->velocity().x, 0.0f);
  EXPECT_EQ(outside->velocity(), Vector3::zero());
  EXPECT_NEAR(twoParts->velocity().z, near->velocity().x, 1e-4f);
}

}  // namespace
}  // namespace dogsim
