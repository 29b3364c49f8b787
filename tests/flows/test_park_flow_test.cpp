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
