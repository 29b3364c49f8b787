#include "content/vehicles/vehicle_templates.h"
#include "content/world/world_kit.h"
#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/procedural_mesh.h"
#include "world/scen_drive_car_action.h"
#include "world/ship_controller.h"
#include "world/ship_float_ai.h"

namespace dogsim::vehicle_templates {
namespace {

constexpr Color kHullPaint = Color::hex(0x1E88E5);
constexpr Color kWood = Color::hex(0xA1887F);
constexpr Color kTrim = Color::hex(0xFFFFFF);

// The hull's deck lies just below the helm's seat (0.8 above the boarding
// point), so the seated dog touches nothing of its own boat.
constexpr float kHullWidth = 1.8f;
constexpr float kHullHeight = 0.75f;
constexpr float kHullLength = 3.6f;
// Heavy and stiff enough afloat that a dog climbing on dips it without sinking it.
constexpr float kBoatMass = 20.0f;
constexpr float kFloatHeight = 0.02f;
constexpr float kDraught = 0.3f;

/// The solid hull: a box with a pointed bow, a trim line and a bench.
void BuildHull(Transform& boat) {
  const Vector3 size{kHullWidth, kHullHeight, kHullLength};
  GameObject* hull = world_kit::shape("Hull", &boat, ProceduralMesh::box(size), kHullPaint,
                                      {0.0f, kHullHeight * 0.5f, 0.0f});
  auto* solid = hull->addComponent<BoxCollider>();
  solid->setSize(size);
  const float bowSide = kHullWidth * 0.7071f;
  world_kit::shape("Bow", &boat, ProceduralMesh::box({bowSide, kHullHeight, bowSide}), kHullPaint,
                   {0.0f, kHullHeight * 0.5f, kHullLength * 0.5f}, Quaternion::euler({0.0f, 45.0f, 0.0f}));
  world_kit::shape("Trim", &boat, ProceduralMesh::box({kHullWidth + 0.04f, 0.08f, kHullLength + 0.04f}),
                   kTrim, {0.0f, kHullHeight - 0.12f, 0.0f});
  world_kit::shape("Deck", &boat, ProceduralMesh::box({kHullWidth - 0.2f, 0.02f, kHullLength - 0.2f}), kWood,
                   {0.0f, kHullHeight + 0.01f, 0.0f});
  world_kit::shape("Bench", &boat, ProceduralMesh::box({kHullWidth - 0.3f, 0.1f, 0.4f}), kWood,
                   {0.0f, kHullHeight + 0.05f, -1.2f});
}

/// The helm: the boarding volume, reaching down to a dog that walks the lake bed.
ScenDriveCarAction& BuildHelm(Transform& boat) {
  GameObject* helm = GameObject::create("BoardingPoint", &boat);
  auto* volume = helm->addComponent<BoxCollider>();
  volume->setIsTrigger(true);
  volume->setSize({kHullWidth + 1.6f, 4.0f, kHullLength + 1.6f});
  auto* point = helm->addComponent<ScenDriveCarAction>();
  point->itemCollider = volume;
  return *point;
}

/// The volume that puts a dog that reaches the boat into its swimming state.
void BuildBoatVolume(Transform& boat) {
  GameObject* water = GameObject::create("BoatVolume", &boat);
  water->setLayer(GameLayers::Boat);
  auto* volume = water->addComponent<BoxCollider>();
  volume->setIsTrigger(true);
  volume->setSize({kHullWidth + 0.8f, 3.0f, kHullLength + 0.8f});
}

}  // namespace

void buildBoat(GameObject& root) {
  auto* body = root.addComponent<Rigidbody>();
  body->setMass(kBoatMass);
  body->setDrag(0.5f);
  body->setAngularDrag(2.0f);
  // Steering turns the boat about its mast; a single lift point must not tip it.
  body->setConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  BuildHull(root.transform());
  BuildBoatVolume(root.transform());
  ScenDriveCarAction& helm = BuildHelm(root.transform());
  auto* steering = root.addComponent<ShipController>();
  steering->driveCar = &helm;
  steering->rig = body;
  steering->setEnabled(false);
  helm.shipController = steering;
  auto* floating = root.addComponent<ShipFloatAI>();
  floating->floatHeight = kFloatHeight;
  floating->bounceDamp = 10.0f;
  // The lift balances the boat's weight (kBoatMass - 1) float heights below
  // its lift point; this puts the keel kDraught under the water.
  floating->buoyancyCentreOffset = {0.0f, kDraught - (kBoatMass - 1.0f) * kFloatHeight, 0.0f};
}

}  // namespace dogsim::vehicle_templates
