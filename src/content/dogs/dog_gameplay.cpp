#include "content/dogs/dog_gameplay.h"

#include <string>

#include "content/dogs/dog_figure.h"
#include "content/dogs/dog_joints.h"
#include "content/dogs/dog_roster.h"
#include "core/game_layers.h"
#include "dog/animal_rotation_to_terrain.h"
#include "dog/pivots.h"
#include "dog/player.h"
#include "dog/player_attack_trigger.h"
#include "dog/player_move_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/sphere_collider.h"

namespace dogsim {
namespace {

/// A marker for the ground alignment's rays, at the body's height over the hips or the shoulders.
void AddPivot(GameObject& dog, const char* name, float z, float y) {
  GameObject* marker = GameObject::create(name, &dog.transform());
  marker->transform().setLocalPosition({0.0f, y, z});
  marker->addComponent<Pivots>()->multiplier = 2.0f;
}

/// The bite's reach in front of the head; what the dog carries hangs at its jaw.
void AddBite(GameObject& dog, const DogLook& look) {
  GameObject* reach = GameObject::create("BiteTrigger", &dog.transform());
  reach->setLayer(GameLayers::Player);
  reach->transform().setLocalPosition(
      {0.0f, dogBodyHeight(look) + look.headSize * 0.3f, look.bodyLength * 0.5f + look.headSize * 0.7f});
  auto* volume = reach->addComponent<SphereCollider>();
  volume->setRadius(look.headSize * 0.8f);
  volume->setIsTrigger(true);
  auto* bite = reach->addComponent<PlayerAttackTrigger>();
  if (Transform* jaw = dog.transform().findDeep(dog_joints::kJaw)) bite->hornParent = jaw;
}

}  // namespace

void attachDogGameplay(GameObject& dog, const RosterDog& entry) {
  dog.setLayer(GameLayers::Player);
  dog.setTag(std::string(GameTags::Player));
  dog.addComponent<PlayerMoveController>()->isSmall = entry.small;
  dog.addComponent<Player>();
  dog.addComponent<AudioListener>();
  const float back = dogBodyHeight(entry.look);
  AddPivot(dog, "HipPivot", -entry.look.bodyLength * 0.4f, back);
  AddPivot(dog, "ChestPivot", entry.look.bodyLength * 0.4f, back);
  dog.addComponent<AnimalRotationToTerrain>();
  AddBite(dog, entry.look);
}

}  // namespace dogsim
