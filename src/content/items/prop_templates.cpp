/*
 * Registers a fan template made of a fixed stand on the root and a separate spinning child for the
 * blades. The split matters because each part is merged into one mesh, and only the child carries
 * Rotatefan.
 */
#include "content/items/prop_templates.h"

#include <vector>

#include "content/items/item_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/procedural_mesh.h"
#include "world/rotatefan.h"

namespace dogsim {
namespace {

constexpr Color kStand = Color::hex(0xECEFF1);
constexpr Color kBlades = Color::hex(0x4FC3F7);

void buildFan(GameObject& root) {
  item_kit::drawOn(root,
                   item_kit::merged({{ProceduralMesh::cylinder(0.5f, 0.06f), {0.0f, 0.03f, 0.0f}},
                                     {ProceduralMesh::cylinder(0.06f, 1.3f), {0.0f, 0.68f, 0.0f}},
                                     {ProceduralMesh::sphere(0.26f), {0.0f, 1.35f, -0.05f}}},
                                    "FanStand"),
                   kStand);
  auto* body = root.addComponent<CapsuleCollider>();
  body->setRadius(0.25f);
  body->setHeight(1.5f);
  body->setCenter({0.0f, 0.75f, 0.0f});
  std::vector<item_kit::MeshPart> blades{{ProceduralMesh::sphere(0.1f), {}}};
  for (float angle : {0.0f, 120.0f, 240.0f}) {
    const Quaternion turn = Quaternion::euler(0.0f, 0.0f, angle);
    // The turn is applied to both the blade's offset and its own orientation, so each blade points
    // away from the hub. Its centre is 0.17 out and its half length 0.15, so it runs from 0.02 to
    // 0.32.
    blades.push_back({ProceduralMesh::box({0.12f, 0.3f, 0.02f}), turn * Vector3{0.0f, 0.17f, 0.0f}, turn});
  }
  // Set forward on Z so the blades clear the head, whose front is at -0.05 + 0.13 = 0.08.
  GameObject* rotor = item_kit::child("Blades", root, {0.0f, 1.35f, 0.1f});
  item_kit::drawOn(*rotor, item_kit::merged(blades, "FanBlades"), kBlades);
  rotor->addComponent<Rotatefan>()->speed = 9.0f;
}

}  // namespace

void registerPropTemplates(Resources& resources) { resources.registerTemplate("World/Props/Fan", buildFan); }

}  // namespace dogsim
