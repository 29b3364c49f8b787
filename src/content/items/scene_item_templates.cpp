/*
 * Builds the interactive items of the outdoor maps and registers each builder under a resource
 * path. A builder draws the shapes, adds colliders, then attaches the script that runs the item
 * and hands it the effects and clips it needs. Effects that wait for an event sit on child objects
 * that start hidden. Clips, and the ball the pitching machine throws, are looked up by path while
 * building, so they must already be registered.
 */
#include "content/items/scene_item_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/items/item_kit.h"
#include "content/items/item_sounds.h"
#include "core/game_layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/quest/message_sender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_mesh.h"
#include "world/projectile.h"
#include "world/scene_bath_shower_item.h"
#include "world/scene_bone_item.h"
#include "world/scene_fire_hydrant_action.h"
#include "world/scene_hit_item.h"
#include "world/scene_pitching_machine_action.h"
#include "world/scene_portal_item.h"

namespace dogsim {
namespace {

using item_kit::MeshPart;

constexpr Color kBone = Color::hex(0xF5EEDC);
constexpr Color kGold = Color::hex(0xFFD54F);
constexpr Color kCrate = Color::hex(0xA1887F);
constexpr Color kCrateBand = Color::hex(0x6D4C41);
constexpr Color kHydrant = Color::hex(0xE53935);
constexpr Color kMetal = Color::hex(0xB0BEC5);
constexpr Color kMachine = Color::hex(0x546E7A);
constexpr Color kOrange = Color::hex(0xFFA726);
constexpr Color kBall = Color::hex(0xFF7043);
constexpr Color kTennis = Color::hex(0xD4E157);
constexpr Color kPortal = Color::hex(0x7E57C2, 0.55f);
constexpr Color kPortalGlow = Color::hex(0xB39DDB);
constexpr Color kStone = Color::hex(0x90A4AE);
constexpr float kBallMass = 20.0f;

std::shared_ptr<AudioClip> sound(const char* path) { return Resources::LoadAsset<AudioClip>(path); }

// Gives an item a positional source that stays silent until something plays it. It has no clip of
// its own; the scripts that receive it hold their clips in separate fields.
AudioSource& itemSound(GameObject& root) {
  auto* source = root.addComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 1.0f;
  source->minDistance = 2.0f;
  source->maxDistance = 30.0f;
  return *source;
}

void questMessage(GameObject& root, const char* message, const char* parameter) {
  root.addComponent<MessageSender>()->messagesToSend.push_back({message, parameter, {}});
}

/// A bone lying on its side: a shaft with two knobs at each end.
std::shared_ptr<Mesh> boneMesh(float length) {
  // The cylinder stands along Y, so a quarter turn about Z lays the shaft along X.
  const Quaternion lying = Quaternion::euler(0.0f, 0.0f, 90.0f);
  const float knob = length * 0.28f;
  // Knob centres sit slightly inside the nominal ends. For length 0.6, knob is 0.168 and end is
  // 0.3 - 0.067 = 0.233, so the bone really reaches 0.317 to each side, a little more than half
  // its length.
  const float end = length * 0.5f - knob * 0.4f;
  return item_kit::merged({{ProceduralMesh::cylinder(length * 0.16f, length * 0.8f), {}, lying},
                           {ProceduralMesh::sphere(knob), {-end, 0.0f, knob * 0.35f}},
                           {ProceduralMesh::sphere(knob), {-end, 0.0f, -knob * 0.35f}},
                           {ProceduralMesh::sphere(knob), {end, 0.0f, knob * 0.35f}},
                           {ProceduralMesh::sphere(knob), {end, 0.0f, -knob * 0.35f}}},
                          "Bone");
}

/// What every bone item has: the reward layer and sound, a glow while it
/// waits, a burst when taken, quest message 0.
SceneBoneItem& bonePickup(GameObject& root, SceneItemType type, Vector3 effectsAt, GameObject* opened) {
  // opened is an optional child of root to reveal on pickup. With null, an empty PickParticle
  // child is made at effectsAt instead. Either way the result ends up hidden and stored in
  // pickParticle, with the burst inside it.
  root.setLayer(GameLayers::Reward);
  auto* bone = root.addComponent<SceneBoneItem>();
  bone->itemType = type;
  bone->audioSource = &itemSound(root);
  bone->rewardClip = sound(item_sounds::kChime);
  GameObject* idle = item_kit::child("IdleParticle", root, effectsAt);
  item_kit::idleSparkles(*idle, kGold, 0.4f);
  GameObject* pick = opened != nullptr ? opened : item_kit::child("PickParticle", root, effectsAt, false);
  // Subtracting the parent's own position puts the burst at effectsAt in root space in both cases:
  // the offset is zero under PickParticle, and all of effectsAt under a child placed at the root's
  // origin. This holds while that child is neither turned nor scaled.
  item_kit::sparkleBurst(*item_kit::child("Sparkles", *pick, effectsAt - pick->transform().localPosition()),
                         kGold, 40);
  // Needed for a caller's opened object, which was created visible.
  pick->setActive(false);
  bone->IdleParticle = idle;
  bone->pickParticle = pick;
  questMessage(root, "Collect", "Bone");
  return *bone;
}

void buildBone(GameObject& root) {
  // Merging a single part bakes the 0.14 lift into the mesh, so the root stays at ground level and
  // the collider and effects are measured from there.
  item_kit::drawOn(root, item_kit::merged({{boneMesh(0.6f), {0.0f, 0.14f, 0.0f}}}, "Bone"), kBone);
  auto* box = root.addComponent<BoxCollider>();
  box->setSize({0.7f, 0.4f, 0.4f});
  box->setCenter({0.0f, 0.2f, 0.0f});
  bonePickup(root, SceneItemType::Bone, {0.0f, 0.25f, 0.0f}, nullptr);
}

void buildBoneBox(GameObject& root) {
  const float side = 0.9f;
  item_kit::drawOn(
      root,
      item_kit::merged(
          {{ProceduralMesh::box({side, side, side}), {0.0f, side * 0.5f, 0.0f}},
           {ProceduralMesh::box({side + 0.04f, 0.1f, side + 0.04f}), {0.0f, 0.15f, 0.0f}},
           {ProceduralMesh::box({side + 0.04f, 0.1f, side + 0.04f}), {0.0f, side - 0.15f, 0.0f}}},
          "Crate"),
      kCrate);
  auto* box = root.addComponent<BoxCollider>();
  box->setSize({side, side, side});
  box->setCenter({0.0f, side * 0.5f, 0.0f});
  // Opened: the crate's walls without a lid, the lid leaning on it, a bone on top.
  GameObject* opened = item_kit::child("Opened", root, Vector3::zero());
  item_kit::drawOn(
      *opened,
      item_kit::merged({{ProceduralMesh::box({side, side * 0.7f, side}), {0.0f, side * 0.35f, 0.0f}},
                        {ProceduralMesh::box({side, 0.08f, side}),
                         {0.0f, side * 0.45f, -side * 0.62f},
                         Quaternion::euler(-70.0f, 0.0f, 0.0f)}},
                       "OpenCrate"),
      kCrateBand);
  // The open crate's top is at 0.63 and the bone's centre at 0.675. Its knobs have a radius of
  // 0.07, so they sink slightly into the top rather than float.
  item_kit::drawOn(*item_kit::child("Treat", *opened, {0.0f, side * 0.75f, 0.0f}), boneMesh(0.5f), kBone);
  bonePickup(root, SceneItemType::Box, {0.0f, side + 0.2f, 0.0f}, opened);
}

void buildFireHydrant(GameObject& root) {
  root.setLayer(GameLayers::Firehydrant);
  item_kit::drawOn(root,
                   item_kit::merged({{ProceduralMesh::cylinder(0.36f, 0.7f), {0.0f, 0.35f, 0.0f}},
                                     {ProceduralMesh::cylinder(0.46f, 0.08f), {0.0f, 0.06f, 0.0f}},
                                     {ProceduralMesh::sphere(0.36f), {0.0f, 0.72f, 0.0f}},
                                     {ProceduralMesh::cylinder(0.12f, 0.56f),
                                      {0.0f, 0.5f, 0.0f},
                                      Quaternion::euler(0.0f, 0.0f, 90.0f)}},
                                    "Hydrant"),
                   kHydrant);
  // The dome ends at 0.72 + 0.18 = 0.9, so the cap straddles its top, and the water starts just
  // above at 0.95.
  item_kit::drawOn(*item_kit::child("Cap", root, {0.0f, 0.9f, 0.0f}), ProceduralMesh::cylinder(0.12f, 0.08f),
                   kGold);
  auto* body = root.addComponent<CapsuleCollider>();
  body->setRadius(0.25f);
  body->setHeight(0.95f);
  body->setCenter({0.0f, 0.48f, 0.0f});
  auto* hydrant = root.addComponent<SceneFireHydrantAction>();
  hydrant->itemType = SceneItemType::FireHydrant;
  GameObject* water = item_kit::child("WaterFX", root, {0.0f, 0.95f, 0.0f});
  // waterSpray shoots along +Z; -90 degrees about X turns that straight up. The shower uses +90 to
  // point it down.
  water->transform().setLocalRotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
  item_kit::waterSpray(*water, 7.0f, 12.0f);
  // The jet and its looping sound share this object, so one switch hides or shows both.
  water->setActive(false);
  hydrant->waterFX = water;
}

void buildShower(GameObject& root) {
  item_kit::drawOn(*item_kit::child("Post", root, {-0.7f, 1.2f, 0.0f}), ProceduralMesh::cylinder(0.1f, 2.4f),
                   kMetal);
  item_kit::drawOn(
      *item_kit::child("Arm", root, {-0.35f, 2.35f, 0.0f}),
      item_kit::merged({{ProceduralMesh::cylinder(0.07f, 0.7f), {}, Quaternion::euler(0.0f, 0.0f, 90.0f)}},
                       "ShowerArm"),
      kMetal);
  item_kit::drawOn(*item_kit::child("Head", root, {0.0f, 2.3f, 0.0f}), ProceduralMesh::cylinder(0.4f, 0.1f),
                   kMetal);
  item_kit::drawOn(*item_kit::child("Tray", root, {0.0f, 0.03f, 0.0f}),
                   ProceduralMesh::box({1.4f, 0.06f, 1.4f}), kStone);
  auto* volume = root.addComponent<BoxCollider>();
  volume->setSize({1.4f, 2.2f, 1.4f});
  volume->setCenter({0.0f, 1.1f, 0.0f});
  // A trigger reports entry without blocking, so the dog can walk in. The volume covers the tray
  // and ends at 2.2, where the water starts.
  volume->setIsTrigger(true);
  GameObject* water = item_kit::child("ShowerParticle", root, {0.0f, 2.2f, 0.0f});
  water->transform().setLocalRotation(Quaternion::euler(90.0f, 0.0f, 0.0f));
  item_kit::waterSpray(*water, 1.5f, 20.0f);
  water->setActive(false);
  root.addComponent<SceneBathShowerItem>()->showerParticle = water;
  questMessage(root, "Shower", "Dog");
}

void buildHitBall(GameObject& root) {
  root.setTag(std::string(GameTags::MoveProps));
  // The mesh takes a diameter and the collider a radius, so both come from this one value. The
  // ball's origin is its centre, not its foot as with the standing items, so it rests on the
  // ground when placed 0.35 above it.
  const float radius = 0.35f;
  item_kit::drawOn(root, ProceduralMesh::sphere(radius * 2.0f), kBall);
  item_kit::drawOn(*item_kit::child("Stripe", root, Vector3::zero()),
                   ProceduralMesh::cylinder(radius * 2.04f, 0.12f), Color::white());
  auto* shape = root.addComponent<SphereCollider>();
  shape->setRadius(radius);
  shape->setBounciness(0.4f);
  auto* body = root.addComponent<Rigidbody>();
  body->setMass(0.6f);
  body->setAngularDrag(0.4f);
  auto* hit = root.addComponent<SceneHitItem>();
  hit->audioSource = &itemSound(root);
  hit->hitClip = sound(item_sounds::kHit);
  hit->dropClip = sound(item_sounds::kDrop);
  hit->rollClip = sound(item_sounds::kRoll);
  hit->rigid = body;
}

void buildPitchedBall(GameObject& root) {
  item_kit::drawOn(root, ProceduralMesh::sphere(0.22f), kTennis);
  root.addComponent<SphereCollider>()->setRadius(0.11f);
  // About 33 times the 0.6 of the hit ball, so a collision hardly slows it: in a head-on elastic
  // hit on a resting hit ball it would keep about 94 percent of its speed.
  root.addComponent<Rigidbody>()->setMass(kBallMass);
  root.addComponent<Projectile>();
}

void buildPitchingMachine(GameObject& root) {
  item_kit::drawOn(root,
                   item_kit::merged({{ProceduralMesh::box({0.8f, 0.7f, 0.9f}), {0.0f, 0.55f, 0.0f}},
                                     {ProceduralMesh::cylinder(0.1f, 0.4f), {-0.3f, 0.1f, 0.3f}},
                                     {ProceduralMesh::cylinder(0.1f, 0.4f), {0.3f, 0.1f, 0.3f}},
                                     {ProceduralMesh::cylinder(0.1f, 0.4f), {0.0f, 0.1f, -0.35f}}},
                                    "PitchingMachine"),
                   kMachine);
  item_kit::drawOn(
      *item_kit::child("Barrel", root, {0.0f, 1.0f, 0.35f}),
      item_kit::merged({{ProceduralMesh::cylinder(0.3f, 0.7f), {}, Quaternion::euler(80.0f, 0.0f, 0.0f)}},
                       "Barrel"),
      kOrange);
  auto* box = root.addComponent<BoxCollider>();
  box->setSize({0.8f, 1.2f, 0.9f});
  box->setCenter({0.0f, 0.6f, 0.0f});
  auto* machine = root.addComponent<ScenePitchingMachineAction>();
  // Looked up when the machine is built, so the ball's template has to be registered under exactly
  // this path by then.
  machine->projectile = Resources::Load("World/Items/PitchedBall");
  machine->shootClip = sound(item_sounds::kPitch);
}

void buildPortal(GameObject& root) {
  // A ring of stones around a glowing, see-through disc.
  std::vector<MeshPart> ring;
  constexpr int kStones = 14;
  for (int i = 0; i < kStones; ++i) {
    // Fourteen stones stand about 25.7 degrees apart. On a radius of 1.3 that is about 0.58
    // between centres, which leaves gaps of roughly 0.13 between stones 0.45 wide.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kStones);
    ring.push_back(
        {ProceduralMesh::sphere(0.45f), {1.3f * std::cos(angle), 1.5f + 1.3f * std::sin(angle), 0.0f}});
  }
  item_kit::drawOn(root, item_kit::merged(ring, "PortalRing"), kStone);
  GameObject* disc = item_kit::child("Disc", root, {0.0f, 1.5f, 0.0f});
  // Turns the flat cylinder upright to face along Z. Its radius of 1.25 reaches past the stones'
  // inner edge at 1.075, so no gap shows inside the ring.
  disc->transform().setLocalRotation(Quaternion::euler(90.0f, 0.0f, 0.0f));
  item_kit::drawOn(*disc, ProceduralMesh::cylinder(2.5f, 0.05f), kPortal);
  // The renderer exists only once drawOn has run. Unlit keeps the disc's colour the same whatever
  // the scene's lighting.
  disc->getComponent<MeshRenderer>()->material.unlit = true;
  item_kit::idleSparkles(*item_kit::child("Glow", root, {0.0f, 1.5f, 0.0f}), kPortalGlow, 1.1f);
  auto* volume = root.addComponent<BoxCollider>();
  volume->setSize({2.4f, 2.8f, 1.0f});
  volume->setCenter({0.0f, 1.5f, 0.0f});
  volume->setIsTrigger(true);
  GameObject* whirl = item_kit::child("Whirl", root, Vector3::zero());
  ParticleSystem& effect = item_kit::sparkleBurst(*whirl, kPortalGlow, 80);
  // Unlike the other bursts, this one does not start by itself when shown; it has to be played
  // through particleObj. World space leaves the sparks where they were emitted if the portal
  // object moves.
  effect.playOnAwake = false;
  effect.simulationSpace = ParticleSimulationSpace::World;
  auto* whoosh = whirl->addComponent<AudioSource>();
  whoosh->clip = sound(item_sounds::kWhoosh);
  whirl->setActive(false);
  root.addComponent<ScenePortalItem>()->particleObj = &effect;
}

}  // namespace

void registerSceneItemTemplates(Resources& resources) {
  resources.registerTemplate("World/Items/Bone", buildBone);
  resources.registerTemplate("World/Items/BoneBox", buildBoneBox);
  resources.registerTemplate("World/Items/FireHydrant", buildFireHydrant);
  resources.registerTemplate("World/Items/Shower", buildShower);
  resources.registerTemplate("World/Items/HitBall", buildHitBall);
  // PitchingMachine loads this path, so renaming it here means changing buildPitchingMachine as
  // well.
  resources.registerTemplate("World/Items/PitchedBall", buildPitchedBall);
  resources.registerTemplate("World/Items/PitchingMachine", buildPitchingMachine);
  resources.registerTemplate("World/Items/Portal", buildPortal);
}

}  // namespace dogsim
