/*
 * Builds three doors that share one frame and one set of measurements. Two swing open through
 * vSimpleDoor, and one of these also loads the previous scene once opened; the third is driven by
 * OpenDoor and clicks. In each, the leaf hangs from an empty pivot at the left post, so turning
 * the pivot swings the leaf about its edge. The root stands on the ground in the middle of the
 * opening.
 */
#include "content/items/door_templates.h"

#include "content/items/item_kit.h"
#include "content/items/item_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/physics/box_collider.h"
#include "platform/render/procedural_mesh.h"
#include "world/open_door.h"
#include "world/v_simple_door.h"

namespace dogsim {
namespace {

constexpr Color kFrame = Color::hex(0x8D6E63);
constexpr Color kLeaf = Color::hex(0xFFCC80);
constexpr Color kKnob = Color::hex(0xFFD54F);
constexpr Color kReturnLeaf = Color::hex(0x81D4FA);
constexpr float kWidth = 1.6f;
constexpr float kHeight = 2.4f;

// The mesh and the collider use the same size, so what is seen is also what blocks.
GameObject* solidPart(const char* name, GameObject& parent, Vector3 at, Vector3 size, Color color) {
  GameObject* part = item_kit::child(name, parent, at);
  item_kit::drawOn(*part, ProceduralMesh::box(size), color);
  part->addComponent<BoxCollider>()->setSize(size);
  return part;
}

/// Two posts and a lintel around an opening `kWidth` wide, centred on the root.
void doorFrame(GameObject& root) {
  // The posts' centres are at (1.6 + 0.2) / 2 = 0.9 on each side, which puts their inner faces at
  // 0.8 and keeps the full 1.6 open. The lintel is 2.0 wide and reaches over both posts.
  const float post = 0.2f;
  solidPart("PostLeft", root, {-(kWidth + post) * 0.5f, kHeight * 0.5f, 0.0f}, {post, kHeight, 0.3f}, kFrame);
  solidPart("PostRight", root, {(kWidth + post) * 0.5f, kHeight * 0.5f, 0.0f}, {post, kHeight, 0.3f}, kFrame);
  solidPart("Lintel", root, {0.0f, kHeight + 0.1f, 0.0f}, {kWidth + 2.0f * post, 0.2f, 0.3f}, kFrame);
}

/// A leaf hung at the left post: the hinge turns, the leaf reaches across.
Transform& hingedLeaf(GameObject& root, Color color) {
  GameObject* hinge = item_kit::child("Pivot", root, {-kWidth * 0.5f, 0.0f, 0.0f});
  // The pivot is at -0.8 and the leaf's centre 0.8 from it, so a closed leaf is centred in the
  // opening. Being 0.05 shorter than the frame, it clears the floor and the lintel by 0.025 each.
  GameObject* leaf = solidPart("Leaf", *hinge, {kWidth * 0.5f, kHeight * 0.5f, 0.0f},
                               {kWidth, kHeight - 0.05f, 0.08f}, color);
  item_kit::drawOn(*item_kit::child("Knob", *leaf, {kWidth * 0.35f, 0.0f, 0.0f}),
                   ProceduralMesh::sphere(0.1f), kKnob);
  // As a child of the leaf, the obstacle moves with it, so pathfinding is blocked where the leaf
  // stands and not across the open doorway.
  auto* obstacle = item_kit::child("Obstacle", *leaf, Vector3::zero())->addComponent<NavMeshObstacle>();
  obstacle->size = {kWidth, kHeight, 0.1f};
  return hinge->transform();
}

// Returns the door component so that a caller can add to it, as the return door does.
vSimpleDoor& buildSwinging(GameObject& root, Color leafColor) {
  doorFrame(root);
  auto* volume = root.addComponent<BoxCollider>();
  // The trigger reaches 2.5 to each side of the door and 0.5 past the opening at both ends.
  volume->setSize({kWidth + 1.0f, kHeight, 5.0f});
  volume->setCenter({0.0f, kHeight * 0.5f, 0.0f});
  volume->setIsTrigger(true);
  auto* sound = root.addComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->spatialBlend = 1.0f;
  auto* door = root.addComponent<vSimpleDoor>();
  // The hinge is returned, not the leaf, because turning the leaf itself would spin it about its
  // middle.
  door->pivot = &hingedLeaf(root, leafColor);
  door->audioSource = sound;
  door->openDoorClip = Resources::LoadAsset<AudioClip>(item_sounds::kCreak);
  return *door;
}

void buildSwingDoor(GameObject& root) { buildSwinging(root, kLeaf); }

void buildReturnDoor(GameObject& root) {
  vSimpleDoor& door = buildSwinging(root, kReturnLeaf);
  // The listener is stored inside the door it refers to, so it holds a Ref and checks it before
  // loading the scene.
  door.onOpen.add([ref = Ref<vSimpleDoor>(&door)] {
    if (vSimpleDoor* opened = ref.get()) opened->LoadPreviousScene();
  });
}

void buildClickDoor(GameObject& root) {
  doorFrame(root);
  GameObject* leafRoot = item_kit::child("Pivot", root, {-kWidth * 0.5f, 0.0f, 0.0f});
  // The leaf is drawn without a collider or navigation obstacle of its own, unlike the swinging
  // doors' leaf.
  item_kit::drawOn(*item_kit::child("Leaf", *leafRoot, {kWidth * 0.5f, kHeight * 0.5f, 0.0f}),
                   ProceduralMesh::box({kWidth, kHeight - 0.05f, 0.08f}), kLeaf);
  // Clicks land on the leaf's own box, which turns with the hinge.
  auto* leafBox = leafRoot->addComponent<BoxCollider>();
  leafBox->setSize({kWidth, kHeight - 0.05f, 0.08f});
  leafBox->setCenter({kWidth * 0.5f, kHeight * 0.5f, 0.0f});
  // This second box is a trigger reaching 1.5 to each side. It sits on the pivot as well, so it
  // turns together with the leaf.
  auto* volume = leafRoot->addComponent<BoxCollider>();
  volume->setSize({kWidth, kHeight, 3.0f});
  volume->setCenter({kWidth * 0.5f, kHeight * 0.5f, 0.0f});
  volume->setIsTrigger(true);
  // OpenDoor sits on the same object as both boxes and is given that object's transform as the
  // part to turn.
  leafRoot->addComponent<OpenDoor>()->door = &leafRoot->transform();
}

}  // namespace

void registerDoorTemplates(Resources& resources) {
  resources.registerTemplate("World/Doors/SwingDoor", buildSwingDoor);
  resources.registerTemplate("World/Doors/ReturnDoor", buildReturnDoor);
  resources.registerTemplate("World/Doors/ClickDoor", buildClickDoor);
}

}  // namespace dogsim
