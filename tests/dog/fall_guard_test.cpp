/*
 * Checks the guard that brings the dog back when it has sunk or dropped through the floor, yet
 * lets real falls happen. The tests spawn the dog on a ground, move it to a wrong place and step
 * the game, or call the guard once directly. Positions and log lines then show whether the guard
 * acted. The y given for a ground box is the height of its top.
 */
#include <gtest/gtest.h>

#include "platform/engine/transform.h"
#include "support/test_dog.h"
#include "support/vector_expect.h"

namespace dogsim::test {
namespace {

class FallGuard : public DogFixture {
 protected:
  void TeleportTo(Vector3 position) { dog.root->transform().setPosition(position); }
};

TEST_F(FallGuard, StartsFromTheGroundUnderTheDog) {
  SpawnDog({0.0f, 0.5f, 0.0f});
  EXPECT_TRUE(dog.move->hasFallDetection);
  EXPECT_NEAR(dog.move->lastKnownGroundY, 0.0f, 1e-3f);
  EXPECT_TRUE(t.log().contains("★★★ 射线检测防掉地系统已初始化 ★★★"));
  EXPECT_TRUE(t.log().contains("检测到的地面Y: 0.00"));
}

TEST_F(FallGuard, ADogThatSankThroughTheFloorIsLiftedBackKeepingItsRun) {
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  Steps(5);
  // Only the height is wrong here: the forward position and the velocity are left alone, so the
  // guard has to lift the dog without stopping its run.
  TeleportTo({0.0f, -3.5f, DogPosition().z});
  Steps(1);
  EXPECT_NEAR(DogPosition().y, 1.0f, 0.1f) << "ground + safeHeightAboveGround";
  EXPECT_NEAR(dog.body->velocity().z, 10.0f, 0.3f);
}

TEST_F(FallGuard, ADogThatDroppedFarInOneFrameGoesBackToItsLastSafePlace) {
  SpawnDog({3.0f, 0.0f, 4.0f});
  Steps(5);
  dog.move->hasFallDetection = true;
  dog.root->transform().setPosition({3.0f, -6.0f, 4.0f});
  // Called directly, with no step in between, so the guard sees the whole drop from 0 to -6 at
  // once.
  dog.move->CheckAndFixPlayerPosition();
  EXPECT_TRUE(near(DogPosition(), {3.0f, 1.0f, 4.0f}, 0.1f));
}

TEST_F(FallGuard, GroundAboveTheDogIsEvidenceOfAFallThroughEvenWithGroundBelow) {
  MakeGroundBox("Cellar", {0.0f, -12.0f, 0.0f}, {50.0f, 1.0f, 50.0f});
  SpawnDog();
  Steps(5);
  // The dog is now between the floor at 0 and the cellar at -12. It must return to 0 + 1, not
  // settle above the cellar.
  TeleportTo({0.0f, -3.5f, 0.0f});
  Steps(1);
  EXPECT_NEAR(DogPosition().y, 1.0f, 0.1f);
}

TEST_F(FallGuard, ADogWalkingOffAHighLedgeFallsInsteadOfHovering) {
  GameObject::Destroy(GameObject::find("Ground"));
  Steps(1);
  MakeGroundBox("Ledge", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
  MakeGroundBox("Valley", {0.0f, -30.0f, 0.0f}, {100.0f, 1.0f, 100.0f});
  SpawnDog();
  input.setStick(0.0f, 1.0f);
  // At a run of about 10 per second this covers roughly 6, well past the ledge's half width of 2.
  Seconds(0.6f);
  input.setStick(0.0f, 0.0f);
  Seconds(3.0f);
  EXPECT_LT(DogPosition().y, -29.0f) << "it reached the valley floor";
  EXPECT_FALSE(t.log().containsFragment("已强制重置到"));
}

TEST_F(FallGuard, KeyRPutsTheDogOnTheGroundBelowIt) {
  // Away from the main ground, so nothing above tells of a fall through it.
  MakeGroundBox("Below", {150.0f, -8.0f, 150.0f}, {4.0f, 1.0f, 4.0f});
  SpawnDog();
  dog.root->transform().setPosition({150.0f, -4.0f, 150.0f});
  input.tapKey(KeyCode::R);
  Steps(1);
  EXPECT_TRUE(t.log().contains("★★★ 手动触发紧急重置! ★★★"));
  EXPECT_TRUE(t.log().contains("紧急检测到地面: Y = -8.00, 对象: Below"));
  EXPECT_TRUE(near(DogPosition(), {150.0f, -5.0f, 150.0f}, 0.1f)) << "ground + 1 + 2";
  EXPECT_TRUE(t.log().contains("★★★ 已强制重置到: (150.00, -5.00, 150.00) ★★★"));
}

TEST_F(FallGuard, ReEnabledAfterDrivingItLooksAtTheGroundAfresh) {
  MakeGroundBox("Island", {40.0f, -6.0f, 0.0f}, {6.0f, 1.0f, 6.0f});
  SpawnDog();
  dog.move->setEnabled(false);
  // This is 0.1 above the island's top. A remembered ground height of 0 would make the dog look
  // fallen, so enabling must measure again.
  dog.root->transform().setPosition({40.0f, -5.9f, 0.0f});
  dog.move->setEnabled(true);
  Steps(10);
  EXPECT_NEAR(DogPosition().x, 40.0f, 0.1f) << "not pulled back to where it was before the ride";
  EXPECT_NEAR(dog.move->lastKnownGroundY, -6.0f, 0.01f);
}

}  // namespace
}  // namespace dogsim::test
