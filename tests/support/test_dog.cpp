#include "support/test_dog.h"

#include "core/game_layers.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/storage/player_prefs.h"

namespace dogsim::test {

GameObject* MakeGroundBox(const std::string& name, Vector3 top, Vector3 size, int layer) {
  GameObject* ground = GameObject::create(name);
  ground->setLayer(layer);
  ground->transform().setPosition(top - Vector3{0.0f, size.y * 0.5f, 0.0f});
  ground->addComponent<BoxCollider>()->setSize(size);
  return ground;
}

GameObject* MakeVolume(const std::string& name, Vector3 centre, Vector3 size, int layer) {
  GameObject* volume = GameObject::create(name);
  volume->setLayer(layer);
  volume->transform().setPosition(centre);
  auto* box = volume->addComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(true);
  return volume;
}

namespace {

GameObject* TriggerChild(GameObject& dog, const char* name, Vector3 at, float radius) {
  GameObject* child = GameObject::create(name, &dog.transform());
  child->setLayer(GameLayers::Player);
  child->transform().setLocalPosition(at);
  auto* sphere = child->addComponent<SphereCollider>();
  sphere->setRadius(radius);
  sphere->setIsTrigger(true);
  return child;
}

}  // namespace

TestDog MakeTestDog(Vector3 position) {
  TestDog dog;
  GameObject* root = GameObject::create("TestDog");
  root->setLayer(GameLayers::Player);
  root->transform().setPosition(position);
  auto* body = root->addComponent<Rigidbody>();
  body->setMass(20.0f);
  body->setFreezeRotation(true);
  auto* capsule = root->addComponent<CapsuleCollider>();
  capsule->setRadius(0.4f);
  capsule->setHeight(1.1f);
  capsule->setCenter({0.0f, 0.55f, 0.0f});
  capsule->setFriction(0.0f);
  dog.root = root;
  dog.body = body;
  dog.move = root->addComponent<PlayerMoveController>();
  dog.stats = root->addComponent<Player>();
  dog.bite =
      TriggerChild(*root, "BiteTrigger", {0.0f, 0.8f, 0.75f}, 0.35f)->addComponent<PlayerAttackTrigger>();
  dog.paw = TriggerChild(*root, "FrontPaw", {0.0f, 0.1f, 0.7f}, 0.12f);
  return dog;
}

DogFixture::DogFixture()
    : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
  MakeGroundBox("Ground", {0.0f, 0.0f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

void DogFixture::SpawnDog(Vector3 position) {
  dog = MakeTestDog(position);
  Steps(1);
}

void DogFixture::Unlock(std::string_view rewardId) {
  PlayerPrefs::setInt("LevelReward_" + std::string(rewardId), 1);
}

}  // namespace dogsim::test
