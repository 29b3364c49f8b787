/*
 * Runs physics contact and trigger behaviour through whole simulated scenes and checks which
 * notices arrive, in what order and how often. Each test first creates a TestEngine, then builds
 * its objects, attaches a ContactLog to those that should listen, advances time, and compares the
 * log's text entries such as "TriggerEnter:Water" with the expected sequence. Listeners are mostly
 * attached before the first step, since the opening notice is part of what gets compared. Some
 * tests also query the world with raycasts or an overlap check, to confirm that the shapes agree
 * with the notices.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/physics.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

using Entries = std::vector<std::string>;
// Equals the physics step, so a frame of this length runs exactly one step. A frame of 0.1 s would
// run five.
constexpr float kStep = 0.02f;

/// A ball without gravity gliding along +X at `speed`.
Rigidbody* makeGlidingBall(const std::string& name, Vector3 at, float speed) {
  // Gravity is off so that the path stays on the X axis and positions follow from speed alone: at
  // 5 per second the ball moves 0.1 per step. A speed of 0 gives a ball that hovers in place.
  GameObject* ball = GameObject::create(name);
  ball->transform().setPosition(at);
  ball->addComponent<SphereCollider>();
  auto* body = ball->addComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setVelocity({speed, 0.0f, 0.0f});
  return body;
}

/// Physics steps taken until `done` holds (at most `limit`).
template <typename Done>
int stepUntil(test::TestEngine& t, Done done, int limit = 500) {
  // The condition is tested before each step, so nothing runs if it already holds. Reaching the
  // limit ends the loop without a failure, which leaves it to the caller's expectations to notice
  // that the event never came.
  int steps = 0;
  while (!done() && steps < limit) {
    t.frames(1, kStep);
    ++steps;
  }
  return steps;
}

TEST(PhysicsContact, BodySlidingThroughTriggerGetsEnterThenStayEveryStepThenExit) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Water", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  auto* volumeLog = volume->addComponent<test::ContactLog>();
  Rigidbody* ball = makeGlidingBall("Ball", {-3.0f, 0.0f, 0.0f}, 5.0f);
  auto* ballLog = ball->gameObject().addComponent<test::ContactLog>();

  stepUntil(t, [&] { return ball->position().x > 3.0f; });

  // phases() folds a run of equal entries into one, so the many stays show up as a single item
  // here; count() below sees each of them.
  EXPECT_EQ(ballLog->phases(), (Entries{"TriggerEnter:Water", "TriggerStay:Water", "TriggerExit:Water"}));
  EXPECT_EQ(volumeLog->phases(), (Entries{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(ballLog->count("TriggerEnter:Water"), 1);
  EXPECT_EQ(ballLog->count("TriggerExit:Water"), 1);
  // Overlapping from x = -1.5 to 1.5 at 0.1 per step: about 30 steps, one stay
  // each after the entering one.
  int stays = ballLog->count("TriggerStay:Water");
  // The range leaves room for a step more or less at either edge, where rounding decides whether
  // the shapes overlap.
  EXPECT_GE(stays, 27);
  EXPECT_LE(stays, 31);
  EXPECT_EQ(volumeLog->count("TriggerStay:Ball"), stays);
}

// True only if the ray's reported hit belongs to the given object; a hit on something else counts
// as a miss. The ray starts at y = 5 and ends at y = -5.
bool rayDownMeets(float x, const GameObject& object) {
  RaycastHit hit;
  if (!Physics::raycast({x, 5.0f, 0.0f}, Vector3::down(), hit, 10.0f)) return false;
  return hit.collider.get() != nullptr && &hit.collider->gameObject() == &object;
}

TEST(PhysicsContact, AWalkerMovedByItsTransformEntersAndLeavesATriggerOnTimeAndRaysMeetItWhereItIs) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Gate", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
  auto* log = volume->addComponent<test::ContactLog>();
  GameObject* walker = test::makeCapsuleBody("Walker", {-3.0f, 0.0f, 0.0f});
  // Kinematic, so the transform writes below are the only thing that moves it.
  walker->getComponent<Rigidbody>()->setIsKinematic(true);
  constexpr float kRadius = 0.5f;
  constexpr float kStride = 0.1f;
  bool inside = false;
  for (int stride = 0; stride < 60; ++stride) {
    float x = -3.0f + kStride * static_cast<float>(stride);
    walker->transform().setPosition({x, 1.0f, 0.0f});
    t.frames(1, kStep);
    // The flag changes only on an enter or exit. While the last entry is a stay it keeps its
    // value, so it tells at every stride whether the walker counts as inside.
    if (!log->entries.empty() && log->entries.back() == "TriggerEnter:Walker") inside = true;
    if (!log->entries.empty() && log->entries.back() == "TriggerExit:Walker") inside = false;
    // The capsule overlaps the box while its centre is within 1.5 of the box's.
    float overlap = 1.0f + kRadius - std::abs(x);
    // Skips the strides where the edges just touch, as at x = -1.5, where overlap is about 0 and
    // rounding could go either way. One stride further, at x = -1.4, overlap is 0.1 and the answer
    // must be right in that same step.
    if (std::abs(overlap) > 0.02f) {
      EXPECT_EQ(inside, overlap > 0.0f) << "x " << x;
    }
    EXPECT_TRUE(rayDownMeets(x, *walker)) << "x " << x;
    // This ray falls 0.1 outside the capsule's radius on the side it came from, so a shape
    // trailing its transform by two strides would be hit.
    EXPECT_FALSE(rayDownMeets(x - kRadius - 0.1f, *walker)) << "behind it, x " << x;
  }
  EXPECT_EQ(log->count("TriggerEnter:Walker"), 1);
  EXPECT_EQ(log->count("TriggerExit:Walker"), 1);
}

TEST(PhysicsContact, StayArrivesOncePerPhysicsStepWhateverTheFrameRate) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Bite", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  auto* log = volume->addComponent<test::ContactLog>();
  makeGlidingBall("Animal", {0.0f, 0.0f, 0.0f}, 0.0f);
  t.frames(1, kStep);     // enter
  t.seconds(0.2f, 0.1f);  // two frames, five steps each
  EXPECT_EQ(log->count("TriggerEnter:Animal"), 1);
  EXPECT_EQ(log->count("TriggerStay:Animal"), 10);
}

TEST(PhysicsContact, TwoBodiesCollidingGetEnterStayExitWithTheOtherSide) {
  test::TestEngine t;
  Rigidbody* a = makeGlidingBall("A", {-2.0f, 0.0f, 0.0f}, 4.0f);
  Rigidbody* b = makeGlidingBall("B", {0.0f, 0.0f, 0.0f}, 0.0f);
  auto* logA = a->gameObject().addComponent<test::ContactLog>();
  auto* logB = b->gameObject().addComponent<test::ContactLog>();

  // A covers 0.08 per step and touches B when the centres are 1 apart, so after about 1 unit of
  // travel, or 13 steps. The contact point's tolerance of 0.15 allows for that step length.
  stepUntil(t, [&] { return !logA->entries.empty(); });
  ASSERT_EQ(logA->entries, (Entries{"CollisionEnter:B"}));
  // Read through this reference before stepping again, because later notices add to the same
  // container.
  const Collision& enter = logA->collisions.front();
  EXPECT_EQ(enter.collider.get(), b->gameObject().getComponent<Collider>());
  EXPECT_EQ(enter.rigidbody.get(), b);
  ASSERT_GE(enter.contactCount(), 1);
  EXPECT_NEAR(enter.contacts[0].normal.x, -1.0f, 1e-3f);  // from B towards A
  EXPECT_NEAR(enter.contacts[0].point.x, -0.5f, 0.15f);
  // The other body's velocity minus the listener's own: 0 - 4 = -4. These are the speeds before
  // the impact changed them.
  EXPECT_NEAR(enter.relativeVelocity.x, -4.0f, 1e-3f);  // B approaches A at 4 per second
  EXPECT_EQ(logB->entries, (Entries{"CollisionEnter:A"}));
  EXPECT_NEAR(logB->collisions.front().contacts[0].normal.x, 1.0f, 1e-3f);

  // Keep them pressed together a few steps, then pull A away.
  for (int i = 0; i < 5; ++i) {
    // Set anew before every step, since the collision response alters both velocities and the pair
    // could otherwise drift apart.
    a->setVelocity({1.0f, 0.0f, 0.0f});
    b->setVelocity({0.0f, 0.0f, 0.0f});
    t.frames(1, kStep);
  }
  // Ten steps at 3 per second move A 0.6 away, enough to end the touch.
  a->setVelocity({-3.0f, 0.0f, 0.0f});
  b->setVelocity({0.0f, 0.0f, 0.0f});
  t.frames(10, kStep);
  EXPECT_EQ(logA->phases(), (Entries{"CollisionEnter:B", "CollisionStay:B", "CollisionExit:B"}));
  EXPECT_EQ(logB->phases(), (Entries{"CollisionEnter:A", "CollisionStay:A", "CollisionExit:A"}));
  EXPECT_EQ(logA->count("CollisionExit:B"), 1);
  // An exit notice carries no contact points, so handlers must not read contacts[0] there.
  EXPECT_TRUE(logA->collisions.back().contacts.empty());
}

TEST(PhysicsContact, BodiesOfSeveralCollidersReportWhichCollidersTouch) {
  test::TestEngine t;
  // The end piece is a child with a collider but no Rigidbody, which makes its collider part of
  // the parent's body. Sitting 2 above the ball, it gives each body two separate places to touch.
  auto makeDumbbell = [](const std::string& name, Vector3 at, float speed) {
    Rigidbody* body = makeGlidingBall(name, at, speed);
    GameObject* end = GameObject::create(name + "End", &body->transform());
    end->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    end->addComponent<BoxCollider>();
    return body;
  };
  Rigidbody* a = makeDumbbell("A", {-3.0f, 0.0f, 0.0f}, 4.0f);
  makeDumbbell("B", {0.0f, 0.0f, 0.0f}, 0.0f);
  auto* log = a->gameObject().addComponent<test::ContactLog>();
  auto* endLog = GameObject::find("AEnd")->addComponent<test::ContactLog>();
  stepUntil(
      t, [&] { return log->entries.size() >= 2; }, 100);
  // The balls touch each other and the ends touch each other; the body hears both.
  EXPECT_EQ(log->count("CollisionEnter:B"), 1);
  EXPECT_EQ(log->count("CollisionEnter:BEnd"), 1);
  // The child hears only the contact of its own collider, whereas the log on the body's object
  // hears those of both.
  EXPECT_EQ(endLog->entries, (Entries{"CollisionEnter:BEnd"}));
}

TEST(PhysicsContact, NoticesReachDisabledComponentsAndTheBodyOfAChildTrigger) {
  test::TestEngine t;
  test::makeTriggerBox("Water", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  GameObject* dog = GameObject::create("Dog");
  dog->transform().setPosition({0.0f, 10.0f, 0.0f});
  dog->addComponent<CapsuleCollider>();
  auto* body = dog->addComponent<Rigidbody>();
  body->setUseGravity(false);
  auto* dogLog = dog->addComponent<test::ContactLog>();
  dogLog->setEnabled(false);  // a vehicle switched the controller off
  GameObject* head = GameObject::create("Head", &dog->transform());
  auto* mouth = head->addComponent<SphereCollider>();
  mouth->setIsTrigger(true);
  auto* headLog = head->addComponent<test::ContactLog>();

  // The dog starts 10 above the water and is moved in before the first step, so that one step must
  // deliver the enters for both of its colliders.
  dog->transform().setPosition({0.0f, 0.0f, 0.0f});
  t.frames(1, kStep);
  EXPECT_EQ(dogLog->count("TriggerEnter:Water"), 2);  // its capsule and its head's trigger
  EXPECT_EQ(headLog->entries, (Entries{"TriggerEnter:Water"}));
}

TEST(PhysicsContact, TriggersSkipStaticAndKinematicPairsNeedABody) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  auto* log = volume->addComponent<test::ContactLog>();
  GameObject* post = GameObject::create("Post");
  post->addComponent<BoxCollider>();  // static, inside the zone
  GameObject* door = GameObject::create("Door");
  door->addComponent<BoxCollider>();
  door->addComponent<Rigidbody>()->setIsKinematic(true);  // kinematic, inside the zone
  auto* doorLog = door->addComponent<test::ContactLog>();
  t.frames(3, kStep);
  // The post never appears, because neither it nor the zone has a body. The door's kinematic body
  // is enough to be noticed.
  EXPECT_EQ(log->phases(), (Entries{"TriggerEnter:Door", "TriggerStay:Door"}));
  // The kinematic door touches the static post but neither is pushed: no collision notices.
  for (const std::string& e : doorLog->entries) EXPECT_EQ(e.rfind("Collision", 0), std::string::npos) << e;
}

TEST(PhysicsContact, ColliderSwitchedOffAndOnInsideATriggerEntersAgain) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  auto* log = volume->addComponent<test::ContactLog>();
  Rigidbody* ball = makeGlidingBall("Ball", {0.0f, 0.0f, 0.0f}, 0.0f);
  t.frames(2, kStep);
  ball->gameObject().getComponent<Collider>()->setEnabled(false);
  t.frames(2, kStep);
  ball->gameObject().getComponent<Collider>()->setEnabled(true);
  t.frames(1, kStep);
  // Switching the collider off sends no exit, so the second enter directly follows the stay. Code
  // that counts occupants cannot rely on enters and exits balancing.
  EXPECT_EQ(log->phases(), (Entries{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerEnter:Ball"}));
  ball->gameObject().setActive(false);
  t.frames(1, kStep);
  EXPECT_EQ(log->count("TriggerExit:Ball"), 0);
  // Triggers are ignored in this query, so the zone itself cannot answer it; only the deactivated
  // ball could.
  EXPECT_FALSE(
      Physics::checkSphere({0.0f, 0.0f, 0.0f}, 0.1f, {Physics::kAllLayers, QueryTriggerInteraction::Ignore}));
}

TEST(PhysicsContact, IgnoredLayersPassThroughEachOther) {
  test::TestEngine t;
  constexpr int kGhostLayer = 12;
  test::makeFloor();
  GameObject* ghost = test::makeCapsuleBody("Ghost", {0.0f, 0.2f, 0.0f});
  ghost->setLayer(kGhostLayer);
  auto* log = ghost->addComponent<test::ContactLog>();
  Physics::ignoreLayerCollision(0, kGhostLayer);
  // Set as (0, 12) and read as (12, 0): the order of the two layers makes no difference.
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(kGhostLayer, 0));
  t.seconds(1.0f);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_TRUE(log->entries.empty());
}

TEST(PhysicsContact, ALayerChangedOnTheGroundLetsTheBodyFallThrough) {
  test::TestEngine t;
  constexpr int kGhostLayer = 12;
  test::makeFloor();
  GameObject* dog = test::makeCapsuleBody("Dog", {0.0f, 0.0f, 0.0f});
  Physics::ignoreLayerCollision(0, kGhostLayer);
  t.seconds(0.5f);
  ASSERT_NEAR(dog->transform().position().y, 1.0f, 0.1f) << "standing on the floor first";
  // The dog is already resting on the floor, so the change has to end an existing touch, not just
  // prevent a new one.
  dog->setLayer(kGhostLayer);
  t.seconds(1.0f);
  EXPECT_LT(dog->transform().position().y, -2.0f);
}

TEST(PhysicsContact, AListenerAddedDuringATouchHearsItBegin) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* dog = test::makeCapsuleBody("Dog", {0.0f, 0.0f, 0.0f});
  t.seconds(0.5f);
  auto* log = dog->addComponent<test::ContactLog>();
  t.frames(3, kStep);
  // The touch is older than the listener, yet its first notice is an enter with contact points,
  // not a stay.
  EXPECT_EQ(log->phases(), (Entries{"CollisionEnter:Floor", "CollisionStay:Floor"}));
  ASSERT_FALSE(log->collisions.empty());
  EXPECT_GT(log->collisions.front().contactCount(), 0);
}

TEST(PhysicsContact, AKinematicBodyMadeDynamicOnTheGroundStandsOnIt) {
  test::TestEngine t;
  test::makeFloor();
  GameObject* crate = test::makeCapsuleBody("Crate", {0.0f, 0.0f, 0.0f});
  auto* body = crate->getComponent<Rigidbody>();
  body->setIsKinematic(true);
  auto* log = crate->addComponent<test::ContactLog>();
  t.frames(5, kStep);
  EXPECT_TRUE(log->entries.empty()) << "kinematic on static ground: no contact";
  // The crate does not move into the floor here; the switch alone has to turn the ignored pair
  // into a real contact.
  body->setIsKinematic(false);
  t.seconds(1.0f);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.1f) << "held up by the floor, not fallen through";
  EXPECT_EQ(log->phases(), (Entries{"CollisionEnter:Floor", "CollisionStay:Floor"}));
}

TEST(PhysicsContact, DestroyingAnObjectInsideATriggerSendsNoExitAndKeepsRunning) {
  test::TestEngine t;
  GameObject* volume = test::makeTriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  auto* log = volume->addComponent<test::ContactLog>();
  Rigidbody* ball = makeGlidingBall("Ball", {0.0f, 0.0f, 0.0f}, 0.0f);
  t.frames(2, kStep);
  // The ball pointer must not be used after this. The zone's log ends with the stay, as
  // destruction sends no exit.
  Object::Destroy(&ball->gameObject());
  t.frames(3, kStep);
  EXPECT_EQ(log->phases(), (Entries{"TriggerEnter:Ball", "TriggerStay:Ball"}));
}

TEST(PhysicsContact, ContactHandlerMayDestroyAndDisableColliders) {
  test::TestEngine t;
  test::makeFloor();
  struct Breaker final : Behaviour {
    // Runs while contacts are being delivered and removes both sides: c.collider is the other
    // object's collider, here the floor's, and the rock then destroys itself.
    void OnCollisionEnter(const Collision& c) override {
      c.collider->setEnabled(false);
      Object::Destroy(&gameObject());
    }
  };
  GameObject* rock = test::makeCapsuleBody("Rock", {0.0f, 0.3f, 0.0f});
  rock->addComponent<Breaker>();
  t.seconds(0.5f);
  EXPECT_EQ(GameObject::find("Rock"), nullptr);
  EXPECT_FALSE(GameObject::find("Floor")->getComponent<Collider>()->enabled());
  // With the rock gone and the floor's collider disabled, the ray has nothing left to meet.
  EXPECT_FALSE(Physics::raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), 10.0f));
}

}  // namespace
}  // namespace dogsim
