#include "content/maps/template_placer.h"
#include "content/scenes/scenes.h"
#include "content/world/outdoor_stage.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim {
namespace {

constexpr float kWidth = 28.0f;
constexpr float kDepth = 20.0f;
constexpr float kHeight = 2.8f;
constexpr float kWall = 0.4f;
constexpr float kDoorWidth = 2.0f;
constexpr float kDoorHeight = 2.5f;
constexpr float kPorch = 3.0f;
constexpr Color kPorchColour = Color::hex(0x8D6E63);
constexpr Color kWallColour = Color::hex(0xFFF8E1);
constexpr Color kWood = Color::hex(0xD7CCC8);

GameObject* Solid(const char* name, Vector3 centre, Vector3 size, Color color, bool walkable = false) {
  GameObject* part = world_kit::shape(name, nullptr, ProceduralMesh::box(size), color, centre);
  BoxCollider* box = part->addComponent<BoxCollider>();
  box->setSize(size);
  box->setWalkable(walkable);
  return part;
}

void BuildRoom() {
  Solid("Floor", {0, -0.25f, 0}, {kWidth, 0.5f, kDepth}, kWood, true);
  const float y = kHeight * 0.5f;
  Solid("BackWall", {0, y, kDepth * 0.5f}, {kWidth, kHeight, kWall}, kWallColour);
  // The front wall leaves a doorway for the way back, with a small porch behind it for the door to swing
  // into.
  const float pier = (kWidth - kDoorWidth) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    Solid("FrontWall", {side * (kDoorWidth + pier) * 0.5f, y, -kDepth * 0.5f}, {pier, kHeight, kWall},
          kWallColour);
  }
  Solid("OverDoor", {0, (kHeight + kDoorHeight) * 0.5f, -kDepth * 0.5f},
        {kDoorWidth, kHeight - kDoorHeight, kWall}, kWallColour);
  const float porch = -kDepth * 0.5f - kPorch * 0.5f;
  Solid("PorchFloor", {0, -0.25f, porch}, {kPorch, 0.5f, kPorch}, kWood, true);
  Solid("PorchBack", {0, y, porch - kPorch * 0.5f}, {kPorch, kHeight, kWall}, kPorchColour);
  for (float side : {-1.0f, 1.0f}) {
    Solid("PorchSide", {side * kPorch * 0.5f, y, porch}, {kWall, kHeight, kPorch}, kPorchColour);
  }
  Solid("LeftWall", {-kWidth * 0.5f, y, 0}, {kWall, kHeight, kDepth}, kWallColour);
  Solid("RightWall", {kWidth * 0.5f, y, 0}, {kWall, kHeight, kDepth}, kWallColour);
}

void BuildFurniture() {
  world_kit::shape("Rug", nullptr, ProceduralMesh::box({6, 0.02f, 4}), Color::hex(0x9575CD), {0, 0.01f, 2});
  Solid("Sofa", {-9, 0.45f, 8.4f}, {4.5f, 0.9f, 1.6f}, Color::hex(0x5C6BC0));
  Solid("SofaBack", {-9, 1.1f, 9.1f}, {4.5f, 1.2f, 0.4f}, Color::hex(0x3F51B5));
  Solid("Table", {-8, 0.4f, 0}, {2.4f, 0.8f, 1.4f}, Color::hex(0x8D6E63));
  Solid("Bed", {10, 0.35f, 7}, {3.2f, 0.7f, 4}, Color::hex(0xEF9A9A));
  Solid("Shelf", {13.4f, 1.2f, -3}, {0.8f, 2.4f, 3}, Color::hex(0x6D4C41));
  world_kit::shape("Picture", nullptr, ProceduralMesh::box({2.4f, 1.4f, 0.05f}), Color::hex(0x4FC3F7),
                   {0, 2.2f, kDepth * 0.5f - kWall * 0.5f - 0.03f});
}

void BuildItems() {
  TemplatePlacer placer("Scene6", [](Vector2) { return 0.0f; });
  placer.place({"World/Doors/ReturnDoor", {0, -kDepth * 0.5f}});
  placer.place({"World/Items/Bone", {-3, 4}});
  placer.place({"World/Items/Bone", {4, -3}});
  placer.place({"World/Items/BoneBox", {-10, -6}});
  placer.place({"World/Props/Fan", {9, -6}});
}

}  // namespace

void buildScene6(Scene&) {
  world_kit::sun();
  BuildRoom();
  BuildFurniture();
  // The dog and its HUD first, so the HUD's canvas is the one the care manager and the panels join.
  buildOutdoorStage({0, 0, -3}, 0.0f);
  BuildItems();
}

}  // namespace dogsim
