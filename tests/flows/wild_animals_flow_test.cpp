#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "dog/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "support/temp_dir.h"
#include "world/spawn_animals.h"

namespace dogsim {
namespace {

bool AllActive(const SpawnAnimals& spawner, bool active) {
  return std::all_of(
      spawner._SpawnedObjects.begin(), spawner._SpawnedObjects.end(),
      [active](const Ref<GameObject>& o) { return o.get() != nullptr && o->activeSelf() == active; });
}

TEST(WildAnimalsFlow, InTheHeadlessParkBoarsComeIntoViewBiteTheDogAndHideBehindIt) {
  test::TempDir dir;
  AppOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  options.scene = "TestPark";
  std::unique_ptr<Engine> engine = createGameEngine(options, true);
  auto& stick = engine->module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  engine->runFrames(10);
  Player* dog = Player::Instance.get();
  ASSERT_NE(dog, nullptr);
  const Vector3 ahead = dog->transform().position() + dog->transform().forward() * 12.0f;
  GameObject* spawnerObject =
      Resources::Instantiate(Resources::Load("World/Spawners/Boar"), ahead, Quaternion::identity());
  const SpawnAnimals& spawner = *spawnerObject->getComponent<SpawnAnimals>();
  engine->runFrames(2);
  ASSERT_EQ(spawner._SpawnedObjects.size(), 3u) << "the dog's camera saw the spawner";

  // The dog walks up to them.
  stick.setStick(0.0f, 0.5f);
  for (int i = 0; i < 480 && dog->CurrentHealth == dog->MaxHealth(); ++i) engine->runFrames(1);
  stick.setStick(0.0f, 0.0f);
  EXPECT_LT(dog->CurrentHealth, dog->MaxHealth()) << "a boar came near and bit";
  ASSERT_FALSE(dog->death);

  // The dog turns its back on the spawner and runs off; its camera follows behind it.
  const Vector3 away = dog->transform().position() - dog->transform().forward() * 30.0f;
  dog->transform().setRotation(dog->transform().rotation() * Quaternion::euler(0.0f, 180.0f, 0.0f));
  dog->transform().setPosition(away);
  stick.setStick(0.0f, 1.0f);
  engine->runFor(1.0f);
  stick.setStick(0.0f, 0.0f);
  engine->runFor(1.0f);
  EXPECT_TRUE(AllActive(spawner, false)) << "out of view the boars hid";
  engine->quit();
}

}  // namespace
}  // namespace dogsim
