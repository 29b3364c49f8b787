#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "dog/player.h"
#include "dog/player_move_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "screens/explore_ui.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace dogsim {
namespace {

AppOptions TestParkOptions(const test::TempDir& dir) {
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.path();
  o.scene = "TestPark";
  return o;
}

TEST(TestParkFlow, TheSceneFlagStartsInTheParkWithTheDogAndItsHud) {
  test::TempDir dir;
  auto engine = createGameEngine(TestParkOptions(dir), true);
  auto& keys = engine->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  engine->runFrames(30);
  EXPECT_EQ(SceneManager::activeSceneName(), "TestPark");
  EXPECT_EQ(Application::productName(), "Brindoc");
  ASSERT_NE(Player::Instance.get(), nullptr);
  ASSERT_NE(ExploreUI::main.get(), nullptr);
  EXPECT_NE(test::UiDriver::findActive("CoinText"), nullptr);
  Transform& dog = Player::Instance->transform();
  const Vector3 start = dog.position();
  EXPECT_NEAR(start.y, 0.0f, 0.05f) << "standing on the ground";
  keys.setStick(0.0f, 1.0f);
  engine->runFrames(60);
  keys.tapButton(1);
  float highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    engine->runFrames(1);
    highest = std::max(highest, dog.position().y);
  }
  EXPECT_GT(dog.position().z - start.z, 8.0f) << "a second and a half of running forwards";
  EXPECT_GT(highest, 0.8f) << "and a jump";
  keys.setStick(0.0f, 0.0f);
  engine->runFrames(120);
  EXPECT_NEAR(dog.position().y, 0.0f, 0.05f) << "back on the ground";
  engine->quit();
}

/// The park with the dog moved to `start`, facing +Z, and a scripted stick.
class ParkWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = createGameEngine(TestParkOptions(dir), true);
    keys = &engine->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
    engine->runFrames(10);
  }
  void TearDown() override { engine->quit(); }
  Transform& Dog() { return Player::Instance->transform(); }
  void Place(Vector3 start) {
    Dog().setPosition(start);
    engine->runFrames(10);
  }

  test::TempDir dir;
  std::unique_ptr<Engine> engine;
  ScriptedInputDevice* keys = nullptr;
};

TEST_F(ParkWalk, TheRampLeadsUpToTheLedge) {
  Place({-11.0f, 0.0f, -4.0f});
  keys->setStick(0.0f, 1.0f);
  engine->runFrames(150);
  EXPECT_NEAR(Dog().position().y, 3.0f, 0.2f) << "on the ledge";
  EXPECT_GT(Dog().position().z, 10.0f);
}

TEST_F(ParkWalk, AJumpAtTheLedgeStaysBelowItsTop) {
  Place({-8.0f, 0.0f, 9.3f});
  float highest = 0.0f;
  keys->tapButton(1);
  for (int i = 0; i < 100; ++i) {
    engine->runFrames(1);
    highest = std::max(highest, Dog().position().y);
  }
  EXPECT_GT(highest, 0.8f) << "the dog jumped";
  EXPECT_LT(highest, 3.0f);
  EXPECT_LT(Dog().position().y, 0.1f) << "and came down in front of the ledge";
}

TEST_F(ParkWalk, ThePoolIsDeepEnoughToSwim) {
  Place({11.0f, 0.0f, 12.0f});
  keys->setStick(0.0f, 0.5f);
  engine->runFrames(60);
  keys->setStick(0.0f, 0.0f);
  engine->runFrames(60);
  EXPECT_TRUE(Player::Instance->getComponent<PlayerMoveController>()->isSwim);
  EXPECT_LT(Dog().position().y, -1.5f) << "well below the ground's level, all of the dog in the water";
}

TEST(TestParkFlow, AnUnknownSceneIsRefusedWithTheListOfScenes) {
  test::TempDir dir;
  AppOptions options = TestParkOptions(dir);
  options.scene = "Moon";
  auto engine = createGameEngine(options, true);
  const std::string message = unknownSceneMessage(*engine, options);
  EXPECT_NE(message.find("no scene named 'Moon'"), std::string::npos);
  EXPECT_NE(message.find("TestPark"), std::string::npos);
  EXPECT_NE(message.find("GameScene"), std::string::npos);
  engine.reset();
  options.frames = 5;
  EXPECT_EQ(runHeadless(options, [] { return false; }), 2);
}

}  // namespace
}  // namespace dogsim
