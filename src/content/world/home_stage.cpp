#include "content/world/home_stage.h"

#include "content/dogs/dog_roster.h"
#include "content/world/world_kit.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/render/procedural_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace dogsim {
namespace {

void buildDoghouse(Vector3 position) {
  GameObject* house = GameObject::create("Doghouse");
  house->transform().setPosition(position);
  house->transform().setRotation(Quaternion::euler(0.0f, 25.0f, 0.0f));
  Transform& h = house->transform();
  world_kit::shape("Walls", &h, ProceduralMesh::box({1.6f, 1.1f, 1.4f}), Color::hex(0xD84315),
                   {0.0f, 0.55f, 0.0f});
  world_kit::shape("Roof", &h, ProceduralMesh::cone(2.4f, 0.8f, 4), Color::hex(0x5D4037), {0.0f, 1.5f, 0.0f},
                   Quaternion::euler(0.0f, 45.0f, 0.0f));
  world_kit::shape("Door", &h, ProceduralMesh::box({0.6f, 0.7f, 0.05f}), Color::hex(0x3E2723),
                   {0.0f, 0.36f, -0.71f});
}

void buildHomeGarden() {
  world_kit::mainCamera({0.0f, 1.7f, -5.2f}, {0.6f, 0.7f, 0.0f});
  world_kit::sun();
  world_kit::grass(80.0f);
  world_kit::shape("Path", nullptr, ProceduralMesh::box({2.2f, 0.02f, 9.0f}), Color::hex(0xBCAAA4),
                   {1.2f, 0.01f, 2.0f});
  buildDoghouse({-1.8f, 0.0f, 2.2f});
  world_kit::tree("TreeLeft", {-3.2f, 0.0f, 9.0f}, 4.5f);
  world_kit::tree("TreeRight", {5.0f, 0.0f, 8.0f}, 5.5f);
  world_kit::tree("TreeFar", {9.0f, 0.0f, 18.0f}, 6.0f);
}

void placeOnStand(Transform& object) {
  object.setPosition({1.3f, 0.0f, 0.6f});
  object.setRotation(Quaternion::euler(0.0f, 240.0f, 0.0f));
}

}  // namespace

void buildHomeStage() {
  buildHomeGarden();
  GameObject* dog = Resources::Instantiate(Resources::Load(dog_roster::displayTemplatePath(0)));
  dog->setName("ShowDog");
  placeOnStand(dog->transform());
}

Transform& buildRosterStage() {
  buildHomeGarden();
  GameObject* stand = GameObject::create("Characters");
  placeOnStand(stand->transform());
  return stand->transform();
}

GameObject& buildScreenCanvas() {
  Engine::current().module<InputSystem>().setTouchControlsShown(false);
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  canvas->addComponent<RectTransform>();
  canvas->addComponent<CanvasScaler>();
  return *canvas;
}

GameObject& buildHomeScreen() {
  buildHomeStage();
  return buildScreenCanvas();
}

}  // namespace dogsim
