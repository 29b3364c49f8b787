#include "content/world/world_kit.h"
#include "content/zones/zone_kit_shapes.h"
#include "content/zones/zone_templates.h"
#include "core/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/procedural_mesh.h"
#include "world/ball_control.h"
#include "world/throw_control.h"
#include "world/toy_frisbee.h"

namespace dogsim {
namespace {

using namespace zone_shapes;

constexpr float kHoopHeight = 3.05f;
constexpr float kHoopRadius = 0.32f;
constexpr float kBallDiameter = 0.3f;
constexpr Vector3 kBallRest{0.0f, 0.4f, -3.0f};
constexpr Color kCourt = Color::hex(0xD7CCC8);
constexpr Color kOrange = Color::hex(0xFF7043);
constexpr Color kFrisbee = Color::hex(0x29B6F6);

/// A judging volume; on the ray-ignoring layer, so a finger's ray reaches the ball through it.
GameObject* Volume(Transform& parent, const char* name, Vector3 size, Vector3 at) {
  GameObject* volume = GameObject::create(name, &parent);
  volume->setLayer(GameLayers::IgnoreRaycast);
  volume->transform().setLocalPosition(at);
  auto* box = volume->addComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(true);
  return volume;
}

GameObject* Solid(Transform& parent, const char* name, Vector3 size, Color color, Vector3 at,
                  const char* tag) {
  GameObject* part = Box(name, parent, size, color, at);
  part->setTag(tag);
  part->addComponent<BoxCollider>()->setSize(size);
  return part;
}

/// The hoop: four bars around the opening, tagged "ring", the ball bounces off them.
GameObject* Hoop(Transform& parent) {
  GameObject* ring = GameObject::create("Ring", &parent);
  ring->transform().setLocalPosition({0.0f, kHoopHeight, 0.0f});
  const float bar = 0.05f;
  const float span = kHoopRadius * 2.0f + bar * 2.0f;
  Solid(ring->transform(), "RingFront", {span, bar, bar}, kOrange, {0, 0, -kHoopRadius - bar * 0.5f}, "ring");
  Solid(ring->transform(), "RingBack", {span, bar, bar}, kOrange, {0, 0, kHoopRadius + bar * 0.5f}, "ring");
  Solid(ring->transform(), "RingLeft", {bar, bar, span}, kOrange, {-kHoopRadius - bar * 0.5f, 0, 0}, "ring");
  Solid(ring->transform(), "RingRight", {bar, bar, span}, kOrange, {kHoopRadius + bar * 0.5f, 0, 0}, "ring");
  return ring;
}

void Ball(Transform& parent, GameObject& ring) {
  GameObject* ball =
      world_kit::shape("Ball", &parent, ProceduralMesh::sphere(kBallDiameter), kOrange, kBallRest);
  auto* body = ball->addComponent<Rigidbody>();
  body->setMass(0.6f);
  ball->addComponent<SphereCollider>()->setRadius(kBallDiameter * 0.5f);
  ball->addComponent<AudioSource>();
  ball->addComponent<BallControl>()->ring = &ring;
  ball->addComponent<ThrowControl>();
}

/// A basketball post over a small court, with its ball.
void BuildBallRing(GameObject& root) {
  Transform& t = root.transform();
  Solid(t, "Court", {6.0f, 0.1f, 8.0f}, kCourt, {0, 0.05f, -2.0f}, "floor");
  Box("Post", t, {0.15f, kHoopHeight + 0.6f, 0.15f}, kMetal, {0, (kHoopHeight + 0.6f) * 0.5f, 1.0f});
  Solid(t, "Backboard", {1.8f, 1.1f, 0.06f}, kWhite, {0, kHoopHeight + 0.45f, kHoopRadius + 0.25f},
        "Untagged");
  GameObject* ring = Hoop(t);
  const float opening = kHoopRadius * 2.0f - 0.05f;
  Volume(t, "RingTrigger", {opening, 0.08f, opening}, {0, kHoopHeight, 0});
  Volume(t, "NetTrigger", {opening, 0.3f, opening}, {0, kHoopHeight - 0.3f, 0});
  Volume(t, "PlayZone", {6.0f, 6.0f, 8.0f}, {0, 3.0f, -2.0f});
  Ball(t, *ring);
}

void BuildFrisbee(GameObject& root) {
  world_kit::shape("Disc", &root.transform(), ProceduralMesh::cylinder(0.45f, 0.05f), kFrisbee,
                   Vector3::zero());
  auto* grip = root.addComponent<BoxCollider>();
  grip->setSize({0.6f, 0.2f, 0.6f});
  grip->setIsTrigger(true);
  root.addComponent<ToyFrisbee>();
}

}  // namespace

void registerToyTemplates(Resources& resources) {
  resources.registerTemplate("World/Toys/BallRing", BuildBallRing);
  resources.registerTemplate("World/Toys/Frisbee", BuildFrisbee);
}

}  // namespace dogsim
