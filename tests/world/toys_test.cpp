/*
 * Plays with the ball and the frisbee through scripted touches and real physics. The shared
 * helpers turn a toy's world position into screen pixels and send each phase of a touch in a frame
 * of its own. The ball cases either flick the ball by touch or drop it from a chosen point near
 * the ring, then read counters fed by the throw, goal and fail events. The frisbee cases lift the
 * toy by a measured number of pixels and follow its height frame by frame until it lands.
 */
#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "world/ball_control.h"
#include "world/throw_control.h"
#include "world/toy_frisbee.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

constexpr Vector3 kRingAt{0.0f, 0.0f, 3.0f};

class Toys : public ZoneFixture {
 protected:
  static Vector2 OnScreen(Vector3 world) {
    const Vector3 p = Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The frame after each phase lets the toys handle it before the next one arrives; begin, move
  // and end sent together would not be seen as a drag over time.
  void Begin(Vector2 at) {
    input.touchBegin(0, at);
    Steps(1);
  }
  void Move(Vector2 at) {
    input.touchMove(0, at);
    Steps(1);
  }
  void End(Vector2 at) {
    input.touchEnd(0, at);
    Steps(1);
  }
};

class BallThrows : public Toys {
 protected:
  BallThrows() {
    GameObject& post = Place("World/Toys/BallRing", kRingAt);
    ball = &post.transform().find("Ball")->gameObject();
    thrower = ball->getComponent<ThrowControl>();
    judge = ball->getComponent<BallControl>();
    body = ball->getComponent<Rigidbody>();
    // The events belong to the class and not to one ball, so the handlers are added without going
    // through this ball.
    BallControl::OnThrow.add([this] { ++throws; });
    BallControl::OnGoal.add([this](bool clear) { goals.push_back(clear); });
    BallControl::OnFail.add([this] { ++fails; });
    // Twenty frames, 0.4 s, pass before a test reads where the ball is.
    Steps(20);
  }
  /// A finger lands on the ball and lifts `rise` pixels higher (negative: lower).
  void Flick(float rise) {
    // Read at the moment of the flick, so the finger also lands on a ball that has moved since the
    // last throw.
    const Vector2 start = OnScreen(ball->transform().position());
    Begin(start);
    Move(start + Vector2{0.0f, rise * 0.5f});
    End(start + Vector2{0.0f, rise});
  }
  /// Lets the ball fall from `from` as a thrown ball.
  void Drop(Vector3 from) {
    // The old velocity is cleared so that only gravity and the ring shape the fall. The ball is
    // marked as thrown on its judge directly, with no touch involved, so the result depends on the
    // start point alone.
    ball->transform().setPosition(from);
    body->setVelocity(Vector3::zero());
    judge->SetThrown();
  }

  GameObject* ball = nullptr;
  ThrowControl* thrower = nullptr;
  BallControl* judge = nullptr;
  Rigidbody* body = nullptr;
  int throws = 0;
  int fails = 0;
  std::vector<bool> goals;
};

TEST_F(BallThrows, AFlickEndingBelowItsStartKeepsTheBallHeldWithoutGravity) {
  Flick(-120.0f);
  EXPECT_TRUE(t.log().contains("----------------raycastHit.transform----------------Ball"));
  EXPECT_TRUE(t.log().contains("----------isInputEnded---------"));
  EXPECT_FALSE(thrower->isThrown);
  EXPECT_TRUE(thrower->isHolding);
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(throws, 0);
  // The ball is already held, so this touch need not land on it: it starts at a fixed screen point
  // and ends 400 pixels higher.
  const Vector2 aside{200.0f, 300.0f};
  Begin(aside);
  End(aside + Vector2{0.0f, 400.0f});
  EXPECT_TRUE(thrower->isThrown) << "a later touch ending above the pivot throws";
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(throws, 1);
  EXPECT_TRUE(t.log().contains("---------Throw----------"));
}

TEST_F(BallThrows, AThrownBallIsMadeReadyWhereItLiesAfterFiveSeconds) {
  Flick(300.0f);
  ASSERT_TRUE(thrower->isThrown);
  EXPECT_FALSE(thrower->isHolding);
  const Vector3 from = ball->transform().position();
  Seconds(1.0f);
  EXPECT_GT((ball->transform().position() - from).magnitude(), 0.5f) << "the flick sent it flying";
  // Together with the second above this stops 0.2 s short of the reset, at about 4.8 s of five.
  // The next 0.4 s carry it to about 5.2 s, just past it.
  Seconds(thrower->resetBallAfterSeconds - 1.2f);
  EXPECT_TRUE(thrower->isThrown);
  Seconds(0.4f);
  EXPECT_FALSE(thrower->isThrown);
  EXPECT_LT((thrower->newBallPosition - ball->transform().position()).magnitude(), 0.01f) << "reset in place";
  EXPECT_LT(body->velocity().magnitude(), 0.05f) << "stopped";
  Flick(-10.0f);
  EXPECT_TRUE(thrower->isHolding) << "ready to be picked up again";
}

TEST_F(BallThrows, ThroughTheRingIntoAndOutOfTheNetIsAClearGoal) {
  Drop(kRingAt + Vector3{0.0f, 3.7f, 0.0f});
  Seconds(1.0f);
  // Comparing the whole list checks the number of goals as well: exactly one, and clear.
  EXPECT_EQ(goals, std::vector<bool>{true});
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(judge->goaled) << "ready for the next throw";
  EXPECT_FLOAT_EQ(body->drag(), 0.0f);
}

TEST_F(BallThrows, AGoalOffTheRingIsNotClear) {
  // The same height as the clear goal but 0.24 off the centre, so the ball touches the ring on its
  // way through.
  Drop(kRingAt + Vector3{0.0f, 3.7f, -0.24f});
  Seconds(2.0f);
  EXPECT_EQ(goals, std::vector<bool>{false});
  EXPECT_EQ(fails, 0);
}

TEST_F(BallThrows, ABallFallingPastTheRingIsAMiss) {
  // Far enough to the side and front that the ball passes outside the ring on its way down.
  Drop(kRingAt + Vector3{1.5f, 3.7f, -1.0f});
  Seconds(1.5f);
  EXPECT_TRUE(goals.empty());
  EXPECT_EQ(fails, 1);
}

class Frisbee : public Toys {
 protected:
  Frisbee() : toy(*Place("World/Toys/Frisbee", {0.0f, 0.05f, 0.0f}).getComponent<ToyFrisbee>()) {}
  ToyFrisbee& toy;
};

TEST_F(Frisbee, ReleasedAtHeightOneItRisesJustOverOneAndAHalfAndLandsAtRest) {
  const Vector2 start = OnScreen(toy.transform().position());
  // 305.36 pixels of a 1080-pixel screen lift it from 0.05 to 1.
  const Vector2 lifted = start + Vector2{0.0f, 305.357f};
  Begin(start);
  Move(start + Vector2{0.0f, 1.0f});
  Move(lifted);
  EXPECT_NEAR(toy.transform().position().y, 1.0f, 0.01f);
  End(lifted);
  ASSERT_TRUE(toy.is_flay);
  EXPECT_FALSE(toy.GetCanDiao());
  float highest = 0.0f;
  // The limit of 500 frames, 10 s, makes a frisbee that never lands fail the check below instead
  // of hanging the test.
  for (int frame = 0; frame < 500 && toy.is_flay; ++frame) {
    Steps(1);
    highest = std::max(highest, toy.transform().position().y);
  }
  EXPECT_GT(highest, 1.5f);
  EXPECT_LT(highest, 1.53f);
  EXPECT_FALSE(toy.is_flay);
  // Landing puts the toy at its resting height, so the comparison needs no wider tolerance.
  EXPECT_FLOAT_EQ(toy.transform().position().y, toy.distance_y);
  EXPECT_GT(toy.transform().position().z, 2.0f) << "it flew forwards";
  EXPECT_TRUE(toy.GetCanDiao());
}

TEST_F(Frisbee, ATouchBesideTheToyDoesNotDragIt) {
  // The finger starts 400 pixels to the side and then makes nearly the same upward move that lifts
  // the toy in the test above.
  const Vector2 aside = OnScreen(toy.transform().position()) + Vector2{400.0f, 0.0f};
  Begin(aside);
  Move(aside + Vector2{0.0f, 300.0f});
  End(aside + Vector2{0.0f, 300.0f});
  EXPECT_FALSE(toy.is_flay);
  EXPECT_FLOAT_EQ(toy.transform().position().y, 0.05f);
}

}  // namespace
}  // namespace dogsim::test
