/*
 * Registers a single bird and a flock that uses it. The flock's builder loads the bird by its
 * template name and gives it to a GlobalFlock, together with a flight area, a trigger volume and a
 * take-off sound. Each bird is put together from simple meshes, and its wings are moved by a
 * controller that is built once and shared. Clips and wings are linked by the two wing names, so
 * these must stay the same in both.
 */
#include "content/items/bird_templates.h"

#include <memory>

#include "content/items/item_kit.h"
#include "content/items/item_sounds.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_pose.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/quest/message_sender.h"
#include "platform/render/procedural_mesh.h"
#include "world/flock.h"
#include "world/global_flock.h"

namespace dogsim {
namespace {

constexpr Color kFeathers = Color::hex(0x78909C);
constexpr Color kWings = Color::hex(0x546E7A);
constexpr Color kBeak = Color::hex(0xFFB74D);
constexpr const char* kWingLeft = "WingLeft";
constexpr const char* kWingRight = "WingRight";
/// The flight box's centre over the place the flock stands.
constexpr float kFlightHeight = 6.0f;

// Makes a looping clip that swings both wings between two angles in degrees and back.
std::shared_ptr<AnimationClip> wingClip(const char* name, float length, float up, float down) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->wrapMode = WrapMode::Loop;
  // The opposite signs mirror the wings: halfway through "Flap", at 0.15 seconds, the left is at
  // -35 and the right at 35.
  for (const auto& [joint, side] : {std::pair{kWingLeft, 1.0f}, std::pair{kWingRight, -1.0f}}) {
    JointCurve& curve = clip->curveFor(joint);
    curve.rotation(0.0f, {0.0f, 0.0f, up * side});
    curve.rotation(length * 0.5f, {0.0f, 0.0f, down * side});
    // Repeats the first key at the end, so the loop closes without a jump.
    curve.rotation(length, {0.0f, 0.0f, up * side});
  }
  return clip;
}

/// Flapping while "Fly" is set (from the start: the flock's birds are on
/// the wing), wings folded otherwise.
std::shared_ptr<AnimatorController> birdController() {
  auto c = std::make_shared<AnimatorController>("Bird");
  c->addBool("Fly", true);
  AnimatorStateMachine& root = c->addLayer("Base Layer");
  AnimatorState& fly = root.addState("Fly").setMotion(wingClip("Flap", 0.3f, 40.0f, -35.0f));
  // The folded clip still moves between -5 and -8 degrees, so a perched bird isn't frozen.
  AnimatorState& perch = root.addState("Perch").setMotion(wingClip("Folded", 1.0f, -5.0f, -8.0f));
  root.setDefaultState(fly);
  // The two transitions test the same flag in opposite ways, so the state follows "Fly" in both
  // directions; wings fold over 0.2 seconds and start again over 0.1.
  fly.addTransition(perch).when(AnimatorConditionMode::IfNot, "Fly").withDuration(0.2f);
  perch.addTransition(fly).when(AnimatorConditionMode::If, "Fly").withDuration(0.1f);
  return c;
}

void buildBird(GameObject& root, const std::shared_ptr<AnimatorController>& controller) {
  // A flock is dozens of birds, mostly far off and small: coarse shapes keep them cheap to draw.
  constexpr int kSegments = 10;
  constexpr int kRings = 6;
  // The capsule is laid along Z, the bird's forward axis, and the head sphere sits at its front
  // end. Merging them makes the body one mesh.
  item_kit::drawOn(*item_kit::child("Body", root, Vector3::zero()),
                   item_kit::merged({{ProceduralMesh::capsule(0.22f, 0.5f, kSegments, kRings / 2),
                                      {},
                                      Quaternion::euler(90.0f, 0.0f, 0.0f)},
                                     {ProceduralMesh::sphere(0.2f, kSegments, kRings), {0.0f, 0.08f, 0.25f}}},
                                    "BirdBody"),
                   kFeathers);
  item_kit::drawOn(
      *item_kit::child("Beak", root, {0.0f, 0.08f, 0.38f}),
      item_kit::merged({{ProceduralMesh::cone(0.08f, 0.12f), {}, Quaternion::euler(90.0f, 0.0f, 0.0f)}},
                       "Beak"),
      kBeak);
  // The joint sits at the shoulder, 0.08 from the middle, and the feathers hang on a child moved
  // out by 0.22, half their length of 0.44. The inner edge therefore stays at the joint when it
  // turns.
  for (const auto& [joint, side] : {std::pair{kWingLeft, -1.0f}, std::pair{kWingRight, 1.0f}}) {
    GameObject* wing = item_kit::child(joint, root, {0.08f * side, 0.05f, 0.0f});
    item_kit::drawOn(*item_kit::child("Feathers", *wing, {0.22f * side, 0.0f, 0.0f}),
                     ProceduralMesh::box({0.44f, 0.03f, 0.22f}), kWings);
  }
  root.addComponent<AnimatorPose>();
  root.addComponent<Animator>(controller);
  root.addComponent<Flock>();
}

void buildFlock(GameObject& root) {
  GameObject* birds = item_kit::child("Birds", root, {0.0f, kFlightHeight, 0.0f});
  GlobalFlock* flock = birds->addComponent<GlobalFlock>();
  // The bird template has to be registered by the time a flock is built, since it is looked up
  // here by name.
  flock->birdPrefab = Resources::Load("World/Birds/Bird");
  flock->flightLimits = {10.0f, 3.0f, 10.0f};
  flock->playerAvoidance = true;
  // This point has no offset from "Birds", so it lies at the flight height and not on the ground.
  flock->returnPos = &item_kit::child("Rest", *birds, Vector3::zero())->transform();
  // The dog is noticed from the ground up to the top of the flight box.
  auto* volume = birds->addComponent<BoxCollider>();
  // The box is 6 + 4 = 10 high and its centre is 6 - 1 = 5 above the flock's root, so it spans 0
  // to 10.
  volume->setSize({24.0f, kFlightHeight + 4.0f, 24.0f});
  volume->setCenter({0.0f, -1.0f, 0.0f});
  volume->setIsTrigger(true);
  auto* takeoff = birds->addComponent<AudioSource>();
  // The source stays silent when created; the flock gets it through takeoffAud.
  takeoff->playOnAwake = false;
  takeoff->clip = Resources::LoadAsset<AudioClip>(item_sounds::kFlaps);
  // Fully positional: the flapping fades with distance between 4 and 40 metres.
  takeoff->spatialBlend = 1.0f;
  takeoff->minDistance = 4.0f;
  takeoff->maxDistance = 40.0f;
  flock->takeoffAud = takeoff;
  birds->addComponent<MessageSender>()->messagesToSend.push_back({"Scare", "Birds", {}});
}

}  // namespace

void registerBirdTemplates(Resources& resources) {
  // The lambda below keeps a shared pointer to this controller, so it lives as long as the
  // template and new birds don't build their own.
  auto controller = birdController();
  resources.registerTemplate("World/Birds/Bird",
                             [controller](GameObject& root) { buildBird(root, controller); });
  resources.registerTemplate("World/Birds/Flock", buildFlock);
}

}  // namespace dogsim
