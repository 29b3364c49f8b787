#include "content/vehicles/vehicle_templates.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/procedural_mesh.h"
#include "world/sled_control.h"

namespace dogsim::vehicle_templates {
namespace {

constexpr Color kSledWood = Color::hex(0xC62828);
constexpr Color kRunnerMetal = Color::hex(0x90A4AE);
constexpr Color kRope = Color::hex(0x8D6E63);

// The sled's origin is its hitch at the front; the sled trails behind it.
constexpr float kWidth = 0.8f;
constexpr float kLength = 1.4f;
constexpr float kFrontGap = 0.25f;
constexpr float kDeckHeight = 0.28f;
constexpr float kRunnerFriction = 0.05f;

float DeckCentreZ() { return -(kFrontGap + kLength * 0.5f); }

void BuildRunnersAndDeck(Transform& sled) {
  for (const float side : {-0.34f, 0.34f}) {
    world_kit::shape(side < 0.0f ? "RunnerLeft" : "RunnerRight", &sled,
                     ProceduralMesh::box({0.06f, 0.06f, kLength + 0.2f}), kRunnerMetal,
                     {side, 0.03f, DeckCentreZ() + 0.1f});
    for (const float along : {-0.45f, 0.45f}) {
      world_kit::shape("Strut", &sled, ProceduralMesh::box({0.06f, kDeckHeight - 0.06f, 0.06f}), kRunnerMetal,
                       {side, kDeckHeight * 0.5f, DeckCentreZ() + along});
    }
  }
  GameObject* deck = world_kit::shape("Deck", &sled, ProceduralMesh::box({kWidth, 0.08f, kLength}), kSledWood,
                                      {0.0f, kDeckHeight, DeckCentreZ()});
  auto* solid = deck->addComponent<BoxCollider>();
  // One box from the snow to the deck carries the sled on its runners.
  solid->setSize({kWidth, kDeckHeight + 0.04f, kLength});
  solid->setCenter({0.0f, -kDeckHeight * 0.5f + 0.02f, 0.0f});
  solid->setFriction(kRunnerFriction);
  world_kit::shape("Backrest", &sled, ProceduralMesh::box({kWidth, 0.25f, 0.08f}), kSledWood,
                   {0.0f, kDeckHeight + 0.125f, DeckCentreZ() - kLength * 0.5f + 0.04f});
}

/// The rope from the front of the deck to the hitch, shown while mounted.
GameObject& BuildRope(Transform& sled) {
  GameObject* rope = world_kit::shape("Rope", &sled, ProceduralMesh::box({0.04f, 0.04f, kFrontGap + 0.1f}),
                                      kRope, {0.0f, kDeckHeight, -kFrontGap * 0.5f});
  rope->setActive(false);
  return *rope;
}

/// The mount volume around the sled, where the HUD offers the mount button.
void BuildMountVolume(Transform& sled) {
  GameObject* zone = GameObject::create("MountVolume", &sled);
  auto* volume = zone->addComponent<BoxCollider>();
  volume->setIsTrigger(true);
  volume->setSize({kWidth + 2.4f, 2.0f, kLength + 2.4f});
  volume->setCenter({0.0f, 1.0f, DeckCentreZ()});
}

/// Tied to the world where it stands until mounted; mounted, it trails the
/// dog from the hitch and swings up to 40 degrees either way.
ConfigurableJoint& BuildHitch(GameObject& root) {
  auto* joint = root.addComponent<ConfigurableJoint>();
  joint->setXMotion(JointMotion::Locked);
  joint->setYMotion(JointMotion::Locked);
  joint->setZMotion(JointMotion::Locked);
  joint->setAngularXMotion(JointMotion::Locked);
  joint->setAngularYMotion(JointMotion::Limited);
  joint->setAngularZMotion(JointMotion::Locked);
  joint->setAngularLimit(40.0f);
  return *joint;
}

}  // namespace

void buildSled(GameObject& root) {
  auto* body = root.addComponent<Rigidbody>();
  body->setMass(8.0f);
  body->setAngularDrag(1.0f);
  BuildRunnersAndDeck(root.transform());
  BuildMountVolume(root.transform());
  auto* sled = root.addComponent<SledControl>();
  sled->RopeObj = &BuildRope(root.transform());
  sled->conJoint = &BuildHitch(root);
  GameObject* cargo = GameObject::create("VegTrans", &root.transform());
  cargo->transform().setLocalPosition({0.0f, kDeckHeight + 0.05f, DeckCentreZ()});
  sled->VegTrans = &cargo->transform();
}

}  // namespace dogsim::vehicle_templates
