/*
 * Runs a dog up to sleds, mounts and lets go with the one on-screen button, and checks the links
 * between the two. Standing at a sled ties dog and sled to each other through sledControl and
 * player. Mounting then joins the sled's joint to the dog's body. A mounted sled keeps its tie
 * wherever the dog goes, while an unmounted one loses it when the dog leaves. Clicks and moves are
 * followed by a few steps, because the results show only after the engine has run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "dog/animal_animator.h"
#include "platform/engine/event_subscriptions.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/quest/message_sender.h"
#include "support/heard_messages.h"
#include "support/outdoor_dog_rig.h"
#include "support/test_dog.h"
#include "world/sled_control.h"

namespace dogsim::test {
namespace {

/// Flat snow with the sled waiting 4 units ahead of the dog's spawn point.
class SledRide : public ::testing::Test, public OutdoorDogRig {
 protected:
  SledRide() { MakeGroundBox("Snow", {}, {200.0f, 1.0f, 200.0f}); }

  SledControl& PlaceSled(Vector3 at) {
    GameObject* sled =
        Resources::Instantiate(Resources::Load("World/Vehicles/Sled"), at, Quaternion::identity());
    return *sled->getComponent<SledControl>();
  }
  /// Runs the dog along its facing for `seconds` at full stick.
  void Run(float seconds, float y = 1.0f) {
    // A negative y drives the dog the other way, towards smaller z. The stick is released
    // afterwards and two steps pass, so the checks that follow see the button and the links after
    // the run has ended.
    input.setStick(0.0f, y);
    Seconds(seconds);
    input.setStick(0.0f, 0.0f);
    Steps(2);
  }
  GameObject* MountEffect() const {
    // The name carries "(Clone)" because the effect is an instance of a template. The result is
    // null while the dog has no such child.
    Transform* found = dog().transform().find("MountEffect(Clone)");
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  bool ReinsShown() const { return move().SledReins->activeSelf(); }
};

TEST_F(SledRide, TheMountButtonIsOfferedOnlyWhileTheDogStandsAtTheSled) {
  SledControl& sled = PlaceSled({0.0f, 0.0f, 8.0f});
  SpawnDog({});
  EXPECT_FALSE(Shown("MountButton"));
  Run(0.5f);
  EXPECT_TRUE(Shown("MountButton"));
  EXPECT_EQ(move().sledControl.get(), &sled);
  EXPECT_EQ(sled.player.get(), &move());
  // Running back for 0.8 s after 0.5 s forward takes the dog clear of the sled. Both ends of the
  // tie must be cleared, or one would go on pointing at a partner that has let go.
  Run(0.8f, -1.0f);
  EXPECT_FALSE(Shown("MountButton"));
  EXPECT_EQ(move().sledControl.get(), nullptr);
  EXPECT_EQ(sled.player.get(), nullptr);
}

TEST_F(SledRide, MountingTiesTheSledBehindTheDogWhichDragsItAlongAndLettingGoLeavesIt) {
  SledControl& sled = PlaceSled({0.0f, 0.0f, 2.5f});
  // The message is put on the sled before the mount, which is what sends it. HeardMessages then
  // shows its parameter exactly once.
  sled.gameObject().addComponent<MessageSender>()->messagesToSend = {{"Mount", "Sled", {}}};
  HeardMessages mounted("Mount");
  SpawnDog({});
  Steps(2);
  ASSERT_TRUE(Click("MountButton"));
  Steps(2);
  EXPECT_TRUE(sled.isEquip);
  EXPECT_EQ(mounted.parameters, std::vector<std::string>{"Sled"}) << "mounting sends message 0";
  EXPECT_EQ(sled.conJoint->connectedBody(), move().rig.get());
  EXPECT_TRUE(sled.RopeObj->activeSelf());
  EXPECT_TRUE(ReinsShown());
  EXPECT_TRUE(move().playerAnimator->isMount);
  EXPECT_NE(MountEffect(), nullptr) << "the mount effect plays on the dog";
  // The hitch is a child of the dog and moves with it, so its position is copied right after
  // mounting, before the dog runs.
  const Vector3 hitch = dog().transform().find("SledTransform")->position();
  EXPECT_NEAR((sled.transform().position() - hitch).magnitude(), 0.0f, 0.1f) << "the sled sits at the hitch";

  // The distance at rest is the measure for the pull: after the run it may differ by 0.15 at most,
  // so the sled neither lags behind nor slides into the dog.
  const float gap = (sled.transform().position() - DogPosition()).magnitude();
  float driven = 0.0f;
  EventSubscriptions odometer;
  odometer.add(GameEvents::OnDriveDistance, [&](float meters) { driven += meters; });
  const float sledStartZ = sled.transform().position().z;
  Run(2.0f);
  // Distance is reported in whole metres, so the sum is compared with the rounded-down path of the
  // sled. The tolerance of 1 leaves room for a metre begun but not yet reported.
  EXPECT_NEAR(driven, std::floor(sled.transform().position().z - sledStartZ), 1.0f)
      << "the metres pulled are reported whole";
  EXPECT_GT(DogPosition().z, 12.0f) << "the dog still runs while it pulls";
  EXPECT_NEAR((sled.transform().position() - DogPosition()).magnitude(), gap, 0.15f) << "the sled follows";
  EXPECT_LT(sled.transform().position().z, DogPosition().z) << "behind the dog";
  // The dog is now far from where it mounted. The button must stay, since it is also the way to
  // let go.
  EXPECT_TRUE(Shown("MountButton")) << "walking away mounted keeps the sled";
  EXPECT_EQ(move().sledControl.get(), &sled);

  ASSERT_TRUE(Click("MountButton"));
  Steps(2);
  EXPECT_FALSE(sled.isEquip);
  EXPECT_EQ(sled.conJoint->connectedBody(), nullptr);
  EXPECT_FALSE(sled.RopeObj->activeSelf());
  EXPECT_FALSE(ReinsShown());
  EXPECT_FALSE(move().playerAnimator->isMount);
  const Vector3 left = sled.transform().position();
  // Kept for an exact comparison: after letting go, a single further report would change the sum.
  const float drivenWhilePulling = driven;
  Run(1.0f);
  EXPECT_EQ(driven, drivenWhilePulling) << "an unmounted sled reports nothing";
  EXPECT_NEAR((sled.transform().position() - left).magnitude(), 0.0f, 0.05f) << "a sled let go stays";
}

/// Two sleds side by side, their mount volumes meeting at x = 0, and the
/// dog standing in both; then it steps over into one of them only.
class SledsSideBySide : public SledRide, public ::testing::WithParamInterface<float> {};

TEST_P(SledsSideBySide, LeavingOneSledNeverTakesTheOtherAwayFromTheDog) {
  SledControl& left = PlaceSled({-1.7f, 0.0f, 0.0f});
  SledControl& right = PlaceSled({1.7f, 0.0f, 0.0f});
  SpawnDog({0.0f, 0.0f, -1.15f});
  Steps(2);
  ASSERT_TRUE(Shown("MountButton"));
  const float side = GetParam();
  SledControl& stays = side > 0.0f ? right : left;
  SledControl& leaves = side > 0.0f ? left : right;
  // The dog is moved 0.8 to one side, which takes it out of one mount volume and leaves it in the
  // other. At x = 0.8 the right sled is 0.9 away and the left one 2.5.
  dog().transform().setPosition({side, 0.0f, -1.15f});
  Steps(3);
  EXPECT_EQ(leaves.player.get(), nullptr);
  // The sled being left may clear the dog's link only if that link is its own. Clearing it
  // regardless would take the button away while the dog still stands at the other sled.
  EXPECT_EQ(move().sledControl.get(), &stays);
  EXPECT_TRUE(Shown("MountButton"));
  ASSERT_TRUE(Click("MountButton"));
  Steps(2);
  EXPECT_TRUE(stays.isEquip);
  EXPECT_FALSE(leaves.isEquip);
}

// Both directions are needed. The dog is tied to one of the two sleds at first, so one run leaves
// the sled it is tied to and the other run leaves the sled it is not.
INSTANTIATE_TEST_SUITE_P(IntoEither, SledsSideBySide, ::testing::Values(-0.8f, 0.8f));

TEST_F(SledRide, APulledSledIsNotSwappedForAnotherOnTheWay) {
  SledControl& pulled = PlaceSled({0.0f, 0.0f, 2.5f});
  // The dog runs through this one's mount volume and out again.
  SledControl& waiting = PlaceSled({1.8f, 0.0f, 8.0f});
  SpawnDog({});
  Steps(2);
  ASSERT_TRUE(Click("MountButton"));
  Steps(2);
  Run(0.7f);
  // Entering a second mount volume while pulling must not replace the link, or the next click
  // would act on the waiting sled and the pulled one could not be let go.
  EXPECT_EQ(move().sledControl.get(), &pulled) << "in the other sled's volume";
  Run(0.7f);
  EXPECT_EQ(move().sledControl.get(), &pulled) << "out of it again";
  EXPECT_TRUE(Shown("MountButton"));
  // The waiting sled must hold no tie either after the dog has passed through, so the last click
  // can only concern the pulled one.
  EXPECT_EQ(waiting.player.get(), nullptr);
  ASSERT_TRUE(Click("MountButton"));
  Steps(2);
  EXPECT_FALSE(pulled.isEquip) << "the button lets go of the sled it pulls";
}

}  // namespace
}  // namespace dogsim::test
