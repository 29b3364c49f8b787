/*
 * Assembles the playable dog as a root object that carries the body, the capsule, the movement and
 * the stats, with the visible figure and the bite trigger as children that move with it.
 */
#include "content/testpark/test_park_dog.h"

#include "content/world/dog_figure.h"
#include "core/game_layers.h"
#include "dog/player.h"
#include "dog/player_attack_trigger.h"
#include "dog/player_move_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace dogsim {

GameObject* buildTestParkDog(Vector3 position) {
  GameObject* dog = GameObject::create("Player");
  dog->setLayer(GameLayers::Player);
  dog->setTag(std::string(GameTags::Player));
  dog->transform().setPosition(position);
  const DogLook look{Color::hex(0xE0A458), Color::hex(0xF5DEB3), 0.95f, 0.55f, false, 0.45f, 0.24f};
  buildDogFigure("Model", look, &dog->transform());
  auto* body = dog->addComponent<Rigidbody>();
  body->setMass(20.0f);
  // Keeps collisions from tipping the capsule over.
  body->setFreezeRotation(true);
  auto* capsule = dog->addComponent<CapsuleCollider>();
  capsule->setRadius(0.4f);
  capsule->setHeight(1.1f);
  // Half the height of 1.1, so the capsule's foot is at the object's origin and `position` is a
  // point on the ground.
  capsule->setCenter({0, 0.55f, 0});
  capsule->setFriction(0.0f);
  dog->addComponent<PlayerMoveController>();
  dog->addComponent<Player>();
  dog->addComponent<AudioListener>();
  GameObject* head = GameObject::create("BiteTrigger", &dog->transform());
  head->setLayer(GameLayers::Player);
  // With a radius of 0.35 the sphere spans z = 0.4 to 1.1, so it starts at the front of the
  // 0.4-radius capsule and reaches ahead of it.
  head->transform().setLocalPosition({0, 0.8f, 0.75f});
  auto* reach = head->addComponent<SphereCollider>();
  reach->setRadius(0.35f);
  reach->setIsTrigger(true);
  head->addComponent<PlayerAttackTrigger>();
  return dog;
}

}  // namespace dogsim
