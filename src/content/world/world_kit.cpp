#include "content/world/world_kit.h"

#include "core/game_layers.h"
#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim::world_kit {

GameObject* shape(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color,
                  Vector3 localPosition, Quaternion localRotation) {
  GameObject* object = GameObject::create(name, parent);
  object->transform().setLocalPosition(localPosition);
  object->transform().setLocalRotation(localRotation);
  object->addComponent<MeshFilter>(std::move(mesh));
  object->addComponent<MeshRenderer>(Material::colored(color));
  return object;
}

GameObject* mainCamera(Vector3 position, Vector3 target) {
  GameObject* object = GameObject::create("Main Camera");
  object->setTag(Camera::kMainCameraTag);
  object->transform().setPosition(position);
  object->transform().lookAt(target);
  Camera* camera = object->addComponent<Camera>();
  camera->fieldOfView = 50.0f;
  return object;
}

GameObject* sun() {
  GameObject* object = GameObject::create("Directional Light");
  object->transform().setRotation(Quaternion::euler(50.0f, -30.0f, 0.0f));
  object->addComponent<Light>();
  return object;
}

GameObject* grass(float size) {
  return shape("Ground", nullptr, ProceduralMesh::plane({size, size}, 8), Color::hex(0x7CB342),
               Vector3::zero());
}

GameObject* water(const std::string& name, Vector3 centre, Vector3 size) {
  GameObject* volume = shape(name, nullptr, ProceduralMesh::box(size), Color::hex(0x26A69A, 0.6f), centre);
  volume->setLayer(GameLayers::Water);
  BoxCollider* box = volume->addComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(true);
  return volume;
}

GameObject* tree(const std::string& name, Vector3 position, float height) {
  GameObject* root = GameObject::create(name);
  root->transform().setPosition(position);
  shape("Trunk", &root->transform(), ProceduralMesh::cylinder(0.35f, height * 0.5f), Color::hex(0x795548),
        {0.0f, height * 0.25f, 0.0f});
  shape("Crown", &root->transform(), ProceduralMesh::sphere(height * 0.55f), Color::hex(0x43A047),
        {0.0f, height * 0.62f, 0.0f});
  shape("CrownTop", &root->transform(), ProceduralMesh::sphere(height * 0.38f), Color::hex(0x66BB6A),
        {0.1f, height * 0.86f, -0.05f});
  return root;
}

}  // namespace dogsim::world_kit
