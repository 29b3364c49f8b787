/*
 * Turns a finished dog object into the playable one. attachDogGameplay tags the root and adds the
 * movement, player and listener components to it, then hangs child markers around the body for
 * ground alignment, biting and sled pulling. The offsets come from the dog's look, so they scale
 * with its size. The figure and the capsule have to be there already, because the bite looks up
 * the jaw joint and the sled hitch measures from the capsule's radius.
 */
#include "content/dogs/dog_gameplay.h"

#include <string>

#include "content/dogs/dog_figure.h"
#include "content/dogs/dog_joints.h"
#include "content/dogs/dog_roster.h"
#include "content/world/world_kit.h"
#include "core/game_layers.h"
#include "dog/animal_rotation_to_terrain.h"
#include "dog/pivots.h"
#include "dog/player.h"
#include "dog/player_attack_trigger.h"
#include "dog/player_move_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/procedural_mesh.h"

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
  // For a body 0.95 long and a head of 0.42, the trigger's centre lies 0.475 + 0.294 = 0.769 ahead
  // of the root, with a radius of 0.336.
  GameObject* reach = GameObject::create("BiteTrigger", &dog.transform());
  reach->setLayer(GameLayers::Player);
  reach->transform().setLocalPosition(
      {0.0f, dogBodyHeight(look) + look.headSize * 0.3f, look.bodyLength * 0.5f + look.headSize * 0.7f});
  auto* volume = reach->addComponent<SphereCollider>();
  volume->setRadius(look.headSize * 0.8f);
  volume->setIsTrigger(true);
  auto* bite = reach->addComponent<PlayerAttackTrigger>();
  // If no joint has this name, hornParent keeps its default.
  if (Transform* jaw = dog.transform().findDeep(dog_joints::kJaw)) bite->hornParent = jaw;
}

/// The sled's hitch just behind the dog's body, and the harness it wears while pulling.
void AddSledHarness(GameObject& dog, const DogLook& look, PlayerMoveController& move) {
  const auto* capsule = dog.getComponent<CapsuleCollider>();
  // The hitch clears the capsule by 0.15; a radius of 0.399 puts it 0.549 behind the root. Without
  // a capsule, half the body length stands in for the radius.
  const float behind = (capsule != nullptr ? capsule->radius() : look.bodyLength * 0.5f) + 0.15f;
  GameObject* hitch = GameObject::create("SledTransform", &dog.transform());
  hitch->transform().setLocalPosition({0.0f, 0.0f, -behind});
  const float back = dogBodyHeight(look);
  constexpr Color kHarness = Color::hex(0xE53935);
  GameObject* reins =
      world_kit::shape("SledReins", &dog.transform(),
                       ProceduralMesh::box({look.bodyHeight * 0.9f, 0.06f, look.bodyLength * 0.9f}), kHarness,
                       {0.0f, back + 0.02f, 0.0f});
  // This offset is relative to the harness, not to the dog. The harness box reaches 0.45 of the
  // body length backwards, and the strap's centre lies half its own length beyond that.
  world_kit::shape("SledReinsStrap", &reins->transform(), ProceduralMesh::box({0.04f, 0.04f, behind}),
                   kHarness, {0.0f, -back * 0.5f, -look.bodyLength * 0.45f - behind * 0.5f},
                   Quaternion::euler({-30.0f, 0.0f, 0.0f}));
  // The strap is a child of the harness, so it is hidden and shown with it.
  reins->setActive(false);
  move.SledReins = reins;
}

}  // namespace

void attachDogGameplay(GameObject& dog, const RosterDog& entry) {
  dog.setLayer(GameLayers::Player);
  dog.setTag(std::string(GameTags::Player));
  auto* move = dog.addComponent<PlayerMoveController>();
  move->isSmall = entry.small;
  dog.addComponent<Player>();
  dog.addComponent<AudioListener>();
  const float back = dogBodyHeight(entry.look);
  AddPivot(dog, "HipPivot", -entry.look.bodyLength * 0.4f, back);
  AddPivot(dog, "ChestPivot", entry.look.bodyLength * 0.4f, back);
  dog.addComponent<AnimalRotationToTerrain>();
  AddBite(dog, entry.look);
  AddSledHarness(dog, entry.look, *move);
}

}  // namespace dogsim
