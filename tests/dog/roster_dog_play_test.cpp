#include <gtest/gtest.h>

#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "core/game_layers.h"
#include "dog/animal_animator.h"
#include "platform/animation/animator.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/storage/player_prefs.h"
#include "screens/explore_ui.h"
#include "support/test_dog.h"

namespace dogsim::test {
namespace {

/// A roster dog as the maps load it, on flat ground, played with a scripted stick and buttons.
class RosterDogPlay : public ::testing::Test {
 protected:
  RosterDogPlay()
      : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
    registerContent(t.engine());
    MakeGroundBox("Ground", {}, {200.0f, 1.0f, 200.0f});
    dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(0)));
    animator = dog->getComponent<Animator>();
    Steps(5);
  }
  void Steps(int count) { t.frames(count, 0.02f); }
  Player& stats() { return *dog->getComponent<Player>(); }
  PlayerMoveController& move() { return *dog->getComponent<PlayerMoveController>(); }

  TestEngine t;
  ScriptedInputDevice& input;
  GameObject* dog = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RosterDogPlay, TheStickRunsTheDogAndItsRunAnimation) {
  EXPECT_TRUE(animator->getBool("Stand"));
  input.setStick(0.0f, 1.0f);
  Steps(40);
  EXPECT_TRUE(animator->getBool("Move"));
  EXPECT_FALSE(animator->getBool("Stand"));
  EXPECT_FLOAT_EQ(animator->getFloat("MoveSpeed"), 1.0f);
  EXPECT_TRUE(animator->currentStateInfo().isName("Run"));
  EXPECT_GT(dog->transform().position().z, 5.0f);
  EXPECT_FALSE(dog->getComponent<AnimalAnimator>()->MovementReleased());
  input.setStick(0.0f, 0.0f);
  Steps(40);
  EXPECT_FALSE(animator->getBool("Move"));
  EXPECT_TRUE(animator->getBool("Stand"));
  EXPECT_TRUE(dog->getComponent<AnimalAnimator>()->MovementReleased());
}

TEST_F(RosterDogPlay, AJumpPlaysTheJumpAndLeavesTheGround) {
  input.tapButton(1);
  float highest = 0.0f;
  bool flagged = false;
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    highest = std::max(highest, dog->transform().position().y);
    flagged = flagged || dog->getComponent<AnimalAnimator>()->jump;
  }
  EXPECT_GT(highest, 0.8f);
  EXPECT_TRUE(flagged) << "the jump state ran";
}

TEST_F(RosterDogPlay, DeathAndReviveShowOnTheDog) {
  stats().GetDamaged(1000.0f);
  Steps(20);
  EXPECT_TRUE(animator->getBool("Death"));
  EXPECT_TRUE(animator->currentStateInfo().isName("Death"));
  stats().Revive();
  Steps(40);
  EXPECT_FALSE(animator->getBool("Death"));
  EXPECT_FALSE(animator->currentStateInfo().isName("Death"));
}

TEST_F(RosterDogPlay, TheBiteButtonPlaysTheBite) {
  input.tapButton(2);
  Steps(3);
  EXPECT_TRUE(animator->currentStateInfo().isTag("Attack") || animator->nextStateInfo().isTag("Attack"));
}

TEST_F(RosterDogPlay, WaterSwitchesTheSwimAnimation) {
  MakeVolume("Pool", {0.0f, 0.5f, 0.0f}, {6.0f, 2.0f, 6.0f}, GameLayers::Water);
  Steps(3);
  EXPECT_TRUE(move().isSwim);
  EXPECT_TRUE(animator->getBool("Swim"));
}

TEST_F(RosterDogPlay, TheRosterDogIsOnTheDogsLayerWithItsBiteAndAlignment) {
  EXPECT_EQ(dog->layer(), GameLayers::Player);
  EXPECT_NE(dog->getComponentInChildren<PlayerAttackTrigger>(), nullptr);
  EXPECT_TRUE(move().hasFallDetection);
  EXPECT_NEAR(move().lastKnownGroundY, 0.0f, 0.01f);
}

TEST(RosterDogLoading, AStoredDogOutsideTheRosterLoadsTheFirstDogWithTheHudWired) {
  EngineOptions options;
  options.productName = "Brindoc";
  TestEngine t(std::move(options));
  registerContent(t.engine());
  PlayerPrefs::setInt("CurrentDog", 17);
  t.engine().scenes().loadScene("TestPark");
  t.frames(3);
  ASSERT_NE(GameObject::find("Animal0(Clone)"), nullptr);
  ASSERT_NE(ExploreUI::main.get(), nullptr);
  EXPECT_EQ(ExploreUI::main->player.get(), Player::Instance->getComponent<PlayerMoveController>());
  const PlayerMoveController& move = *ExploreUI::main->player;
  ASSERT_NE(move.cameraDriven.get(), nullptr) << "the loader hands the dog its follow rig";
  EXPECT_TRUE(move.cameraDriven->gameObject().activeSelf());
}

}  // namespace
}  // namespace dogsim::test
