/*
 * Builds the small world that the wild animal tests run in: content, a walkable floor and a camera
 * looking down on it, with nothing else placed. The spawn helpers then add an animal, the dog or
 * the HUD from its template and run one frame before returning, so a test gets objects that have
 * had their first update.
 */
#include "wild_animal_fixture.h"

#include <string>

#include "content/content.h"
#include "core/game_layers.h"
#include "dog/player.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_module.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/player_prefs.h"

namespace dogsim::test {

// The engine owns the device and the fixture keeps only a reference, so the engine member must be
// declared before it.
WildAnimalFixture::WildAnimalFixture()
    : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
  // Comes before any template is loaded, since the spawn helpers look them up by path.
  registerContent(t.engine());
  // Clears one bit of a full mask, so every layer except Enemy goes into the walkable surface.
  t.engine().module<NavigationModule>().settings.layerMask = ~(1 << GameLayers::Enemy);
  GameObject* floor = GameObject::create("Floor");
  floor->setTag("Floor");
  // The box is 1 thick and centred at -0.5, so its top lies at height 0, where the tests place
  // things.
  floor->transform().setPosition({0.0f, -0.5f, 0.0f});
  auto* box = floor->addComponent<BoxCollider>();
  box->setSize({120.0f, 1.0f, 120.0f});
  box->setWalkable(true);
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag(Camera::kMainCameraTag);
  eye->transform().setPosition({0.0f, 150.0f, 0.0f});
  eye->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  camera = eye->addComponent<Camera>();
}

SceneWildAnimalAction& WildAnimalFixture::SpawnAnimal(std::string_view templatePath, Vector3 position) {
  GameObject* animal =
      Resources::Instantiate(Resources::Load(templatePath), position, Quaternion::identity());
  Steps(1);
  return *animal->getComponent<SceneWildAnimalAction>();
}

Player& WildAnimalFixture::SpawnDog(Vector3 position) {
  GameObject* dog =
      Resources::Instantiate(Resources::Load("OutDoor/Animal0"), position, Quaternion::identity());
  Steps(1);
  return *dog->getComponent<Player>();
}

void WildAnimalFixture::SpawnHud() {
  Resources::Instantiate(Resources::Load("OutDoor/UI"));
  Steps(1);
}

void WildAnimalFixture::Unlock(std::string_view rewardId) {
  // The view is copied into a string because it cannot be joined to the prefix directly. An id of
  // "X" sets the key "LevelReward_X" to 1.
  PlayerPrefs::setInt("LevelReward_" + std::string(rewardId), 1);
}

}  // namespace dogsim::test
