#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/engine/transform.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CurveCase {
  const char* name;
  float time;
  float loopLength;
  float expectedDegrees;
};

/// Turns about X: 0 at 0 s, 40 at 0.5 s, 20 at 1 s.
JointCurve swingCurve() {
  JointCurve curve("Leg");
  curve.rotation(0.5f, {40.0f, 0.0f, 0.0f})
      .rotation(0.0f, {0.0f, 0.0f, 0.0f})
      .rotation(1.0f, {20.0f, 0.0f, 0.0f});
  return curve;
}

float degreesAboutX(Quaternion q) {
  float x = q.eulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

TEST(JointCurve, ReadsBetweenKeysHoldsAtTheEndsOrWrapsWhenLooping) {
  const CurveCase cases[] = {
      {"first key", 0.0f, 0.0f, 0.0f},
      {"between the first two", 0.25f, 0.0f, 20.0f},
      {"between the last two", 0.75f, 0.0f, 30.0f},
      {"before the first holds it", -1.0f, 0.0f, 0.0f},
      {"after the last holds it", 3.0f, 0.0f, 20.0f},
      {"a loop eases from the last key back to the first", 1.5f, 2.0f, 10.0f},
      {"a loop repeats", 2.25f, 2.0f, 20.0f},
      {"a loop read before its start", -1.75f, 2.0f, 20.0f},
      {"an unreadable time gives the first key", std::numeric_limits<float>::quiet_NaN(), 2.0f, 0.0f},
  };
  const JointCurve curve = swingCurve();
  for (const CurveCase& c : cases) {
    EXPECT_NEAR(degreesAboutX(curve.rotationAt(c.time, c.loopLength)), c.expectedDegrees, 0.05f) << c.name;
  }
}

TEST(JointCurve, ShiftsMoveInAStraightLineAndAnEmptyCurveLeavesTheJointAtRest) {
  JointCurve curve("Hips");
  curve.position(0.0f, {0.0f, 0.0f, 0.0f}).position(1.0f, {0.0f, 0.1f, 0.0f});
  EXPECT_TRUE(test::near(curve.positionAt(0.5f), {0.0f, 0.05f, 0.0f}));
  EXPECT_FALSE(curve.hasRotation());
  EXPECT_EQ(curve.rotationAt(0.5f), Quaternion::identity());
  EXPECT_TRUE(test::near(JointCurve("Tail").positionAt(0.3f), Vector3::zero()));
}

/// A small figure: Root > Hips > Leg, and Root > Tail. Idle wags the tail
/// (looping, 1 s); Walk swings the leg and bobs the hips (looping, 1 s,
/// speed from "MoveSpeed"); Sit has no motion. "Move" fades idle to walk
/// over 0.2 s; "Sit" cuts to sit.
struct Figure {
  GameObject* root;
  Transform* hips;
  Transform* leg;
  Transform* tail;
  Animator* animator;
  AnimatorPose* pose;
};

std::shared_ptr<AnimatorController> walkController() {
  auto idleClip = std::make_shared<AnimationClip>(AnimationClip{"Idle", 1.0f, WrapMode::Loop});
  idleClip->curveFor("Tail").rotation(0.0f, {0.0f, -30.0f, 0.0f}).rotation(0.5f, {0.0f, 30.0f, 0.0f});
  auto walkClip = std::make_shared<AnimationClip>(AnimationClip{"Walk", 1.0f, WrapMode::Loop});
  walkClip->curveFor("Leg").rotation(0.0f, {-30.0f, 0.0f, 0.0f}).rotation(0.5f, {30.0f, 0.0f, 0.0f});
  walkClip->curveFor("Hips").position(0.0f, Vector3::zero()).position(0.5f, {0.0f, 0.1f, 0.0f});
  auto c = std::make_shared<AnimatorController>("Dog");
  c->addBool("Move");
  c->addBool("Sit");
  c->addFloat("MoveSpeed", 1.0f);
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorState& idle = root.addState("Idle").setMotion(idleClip);
  AnimatorState& walk = root.addState("Walk").setMotion(walkClip).setSpeedParameter("MoveSpeed");
  AnimatorState& sit = root.addState("Sit");
  idle.addTransition(walk).when(AnimatorConditionMode::If, "Move").withDuration(0.2f);
  walk.addTransition(idle).when(AnimatorConditionMode::IfNot, "Move").withDuration(0.2f);
  idle.addTransition(sit).when(AnimatorConditionMode::If, "Sit");
  return c;
}

Figure makeFigure() {
  Figure f{};
  f.root = GameObject::create("Dog");
  f.hips = &GameObject::create("Hips", &f.root->transform())->transform();
  f.hips->setLocalPosition({0.0f, 0.5f, 0.0f});
  f.leg = &GameObject::create("Leg", f.hips)->transform();
  f.leg->setLocalPosition({0.1f, -0.1f, 0.2f});
  f.leg->setLocalRotation(Quaternion::euler(0.0f, 0.0f, 10.0f));
  f.tail = &GameObject::create("Tail", &f.root->transform())->transform();
  f.pose = f.root->addComponent<AnimatorPose>();
  f.animator = f.root->addComponent<Animator>(walkController());
  return f;
}

/// The leg's turn away from its rest (10 degrees about Z), about X.
float legSwing(const Figure& f) {
  return degreesAboutX(Quaternion::euler(0.0f, 0.0f, 10.0f).inverse() * f.leg->localRotation());
}

float degreesAboutY(Quaternion q) {
  float y = q.eulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

/// What the state's own motion says for a joint now.
Quaternion turnOf(const AnimatorStateInfo& state, std::string_view joint) {
  const JointCurve* curve = state.state->motion()->findCurve(joint);
  return curve != nullptr ? curve->rotationAt(state.poseTime() * state.length, state.length)
                          : Quaternion::identity();
}

TEST(AnimatorPose, MidWalkPoseDiffersFromIdleAndTheFadeBlendsThem) {
  test::TestEngine t;
  Figure f = makeFigure();
  t.frames(1);
  const Quaternion legAtRest = f.leg->localRotation();
  float lowest = 180.0f, highest = -180.0f;
  for (int i = 0; i < 60; ++i) {
    t.frames(1);
    lowest = std::min(lowest, degreesAboutY(f.tail->localRotation()));
    highest = std::max(highest, degreesAboutY(f.tail->localRotation()));
    EXPECT_EQ(f.leg->localRotation(), legAtRest) << "idle leaves the leg alone";
  }
  EXPECT_GT(highest - lowest, 55.0f) << "idle wags the tail";

  f.animator->setBool("Move", true);
  t.frames(3);
  ASSERT_TRUE(f.animator->isInTransition());
  const float weight = f.animator->transitionInfo().normalizedTime;
  ASSERT_GT(weight, 0.0f);
  ASSERT_LT(weight, 1.0f);
  const float walkLeg = degreesAboutX(turnOf(f.animator->nextStateInfo(), "Leg"));
  const float idleTail = degreesAboutY(turnOf(f.animator->currentStateInfo(), "Tail"));
  ASSERT_GT(std::fabs(walkLeg), 5.0f);
  EXPECT_NEAR(legSwing(f), walkLeg * weight, 0.2f) << "the walk's swing, weighted by the fade";
  EXPECT_NEAR(degreesAboutY(f.tail->localRotation()), idleTail * (1.0f - weight), 0.2f)
      << "the wag, weighted by what is left of idle";

  t.seconds(0.5f);
  ASSERT_FALSE(f.animator->isInTransition());
  const AnimatorStateInfo walk = f.animator->currentStateInfo();
  EXPECT_NEAR(legSwing(f), degreesAboutX(turnOf(walk, "Leg")), 0.2f)
      << "mid-walk the leg follows the walk alone";
  const Vector3 bob = walk.state->motion()->findCurve("Hips")->positionAt(walk.poseTime(), 1.0f);
  EXPECT_TRUE(test::near(f.hips->localPosition(), Vector3{0.0f, 0.5f, 0.0f} + bob));
  EXPECT_EQ(f.tail->localRotation(), Quaternion::identity()) << "the tail is back at rest";
}

TEST(AnimatorPose, WalkTimeFollowsTheSpeedParameterAndRunsBackwardsBelowZero) {
  struct SpeedCase {
    float moveSpeed;
    float expectedTimeAfterHalfASecond;
  };
  const SpeedCase cases[] = {{1.0f, 0.5f}, {0.5f, 0.25f}, {-1.0f, -0.5f}, {0.0f, 0.0f}};
  for (const SpeedCase& c : cases) {
    test::TestEngine t;
    Figure f = makeFigure();
    f.animator->play("Walk");
    f.animator->setBool("Move", true);
    f.animator->setFloat("MoveSpeed", c.moveSpeed);
    t.frames(1);
    const float start = f.animator->currentStateInfo().normalizedTime;
    t.frames(30);
    EXPECT_NEAR(f.animator->currentStateInfo().normalizedTime - start, c.expectedTimeAfterHalfASecond, 0.01f)
        << "MoveSpeed " << c.moveSpeed;
  }
}

TEST(AnimatorPose, AStateWithoutMotionAndADisabledPoseLeaveTheJointsAsTheySay) {
  test::TestEngine t;
  Figure f = makeFigure();
  t.seconds(0.4f);
  ASSERT_NE(f.tail->localRotation(), Quaternion::identity());
  f.animator->setBool("Sit", true);
  t.frames(1);
  EXPECT_EQ(f.tail->localRotation(), Quaternion::identity()) << "no motion: every joint at rest";

  f.animator->setBool("Sit", false);
  f.animator->play("Idle", 0, 0.25f);
  t.frames(1);
  f.pose->setEnabled(false);
  const Quaternion held = f.tail->localRotation();
  t.seconds(0.3f);
  EXPECT_EQ(f.tail->localRotation(), held);
}

TEST(AnimatorPose, AJointTheFigureLacksIsLoggedOnceAndTheOthersArePosed) {
  test::TestEngine t;
  Figure f = makeFigure();
  f.tail->gameObject().setName("Stump");
  t.seconds(0.3f);
  EXPECT_EQ(t.log().count("AnimatorPose on 'Dog': no joint 'Tail' to pose"), 1u);
  f.animator->setBool("Move", true);
  t.seconds(0.4f);
  EXPECT_NE(f.leg->localRotation(), Quaternion::euler(0.0f, 0.0f, 10.0f));
}

}  // namespace
}  // namespace dogsim
