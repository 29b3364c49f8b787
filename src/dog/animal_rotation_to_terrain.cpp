/*
 * Each Update casts rays from the markers along the dog's down axis, works out a slope from the
 * hits and gathers one small turn in `DeltaRotation`. `OnAnimatorMove` then applies that turn
 * together with the animation's own and clears it. Update must refresh `T_Up` before casting,
 * because both the rays and the tilt start from it. On frames without a cast the last hits and
 * flags stay in use, so the turning goes on between casts.
 */
#include "dog/animal_rotation_to_terrain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "dog/animal_animator.h"
#include "dog/pivots.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"

namespace dogsim {
namespace {

constexpr int kCounterWrap = 100;
constexpr float kTinyLength = 1e-5f;
constexpr float kRadToDeg = 57.29578f;

bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// The angle in degrees between two directions; 0 when either has no length.
float AngleBetween(Vector3 a, Vector3 b) {
  const float lengths = a.magnitude() * b.magnitude();
  if (lengths <= kTinyLength) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
  return std::acos(std::clamp(Vector3::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void AnimalRotationToTerrain::Awake() { animalAnim = getComponent<AnimalAnimator>(); }

void AnimalRotationToTerrain::Start() {
  scaleFactor = transform().localScale().y;
  SetPivots();
  // A random start phase can put dogs with the same interval on different cast frames; the first
  // update brings the value below 100.
  FrameCounter = Random::range(0, 10000);
}

void AnimalRotationToTerrain::Update() {
  UpdateSettings();
  RayCasting();
  FixRotation(Time::deltaTime());
}

void AnimalRotationToTerrain::SetPivots() {
  pivots.clear();
  for (Pivots* marker : gameObject().getComponentsInChildren<Pivots>(true)) {
    pivots.emplace_back(marker);
    const std::string name = Upper(marker->gameObject().name());
    // The first match wins and a reference that is already set is kept. Matching ignores case and
    // accepts part of a name, so "LeftHip" counts as a hip.
    if (!pivot_Hip && name.find("HIP") != std::string::npos) pivot_Hip = marker;
    if (!pivot_Chest && name.find("CHEST") != std::string::npos) pivot_Chest = marker;
    if (!pivot_Water && name.find("WATER") != std::string::npos) pivot_Water = marker;
  }
}

void AnimalRotationToTerrain::UpdateSettings() {
  T_Up = transform().up();
  FrameCounter = (FrameCounter + 1) % kCounterWrap;
}

// With interval 3 the casts fall on counts 0, 3 and so on to 99, then on 0 again in the very next
// frame. Interval -1 leaves no remainder, so it casts each frame. A jump overrides the interval.
bool AnimalRotationToTerrain::SkipsCastThisFrame() const {
  const AnimalAnimator* animator = animalAnim.get();
  if (animator != nullptr && animator->jump) return false;
  // An interval of 0 casts once a lap of the counter, as a remainder by zero would.
  if (PivotsRayInterval == 0) return FrameCounter != 0;
  return FrameCounter % PivotsRayInterval != 0;
}

bool AnimalRotationToTerrain::Cast(Vector3 origin, float length, RaycastHit& hit) const {
  const QueryFilter filter{GroundLayer, QueryTriggerInteraction::Ignore, &transform()};
  return Physics::raycast(origin, -T_Up, hit, length, filter);
}

void AnimalRotationToTerrain::RayCasting() {
  if (SkipsCastThisFrame()) return;
  UpVector = -Physics::gravity();
  scaleFactor = transform().localScale().y;
  // Old results go first, since a miss must not leave a collider behind: `SurfaceNormal` takes a
  // set collider as a valid hit.
  backray = frontray = false;
  hit_Hip = {};
  hit_Chest = {};
  if (const Pivots* hip = pivot_Hip.get()) {
    backray = Cast(hip->GetPivot(), scaleFactor * hip->multiplier, hit_Hip);
  }
  if (Cast(Main_Pivot_Point(), Pivot_Multiplier(), hit_Chest)) {
    // Only the chest ray is checked for steepness, against world up rather than gravity. Ground at
    // exactly `maxAngleSlope` counts as no contact.
    frontray = AngleBetween(hit_Chest.normal, Vector3::up()) < maxAngleSlope;
  }
  // A missing marker borrows the other ray's result, so a dog with one marker can still pass the
  // two-ray test in `FixRotation`.
  if (!pivot_Hip) backray = frontray;
  if (!pivot_Chest) frontray = backray;
}

Vector3 AnimalRotationToTerrain::Main_Pivot_Point() const {
  if (const Pivots* chest = pivot_Chest.get()) return chest->GetPivot();
  if (const Pivots* hip = pivot_Hip.get()) return hip->GetPivot();
  return transform().position() + T_Up * height;
}

float AnimalRotationToTerrain::Pivot_Multiplier() const {
  float multiplier = 1.0f;
  if (const Pivots* chest = pivot_Chest.get()) {
    multiplier = chest->multiplier;
  } else if (const Pivots* hip = pivot_Hip.get()) {
    multiplier = hip->multiplier;
  }
  return multiplier * scaleFactor;
}

Vector3 AnimalRotationToTerrain::UnitUp() const {
  const Vector3 up = UpVector.normalized();
  return up.sqrMagnitude() > 0.0f ? up : Vector3::up();
}

Vector3 AnimalRotationToTerrain::SurfaceNormal() const {
  if (!pivot_Hip || !hit_Hip.collider) return Vector3::up();
  if (!pivot_Chest || !hit_Chest.collider) return hit_Hip.normal;
  const Vector3 dir = (hit_Chest.point - hit_Hip.point).normalized();
  // The normal is square to the line between the hits and has no sideways lean. With up (0,1,0)
  // and dir (0,0.6,0.8), side is (1,0,0) and the normal (0,0.8,-0.6), about 37 degrees from up.
  const Vector3 side = Vector3::cross(UpVector, dir).normalized();
  const Vector3 normal = Vector3::cross(dir, side);
  // Hits on one spot, or a surface along the up direction, give no plane: keep up.
  return normal.magnitude() > kTinyLength ? normal.normalized() : UnitUp();
}

float AnimalRotationToTerrain::Slope() {
  slope = 0.0f;
  // The negated comparison also turns away NaN, and a limit of 0 never reaches the division below.
  if (!pivot_Hip || !pivot_Chest || !(maxAngleSlope > 0.0f)) return slope;
  const float angle = AngleBetween(SurfaceNormal(), UpVector);
  // The markers' heights give the sign, the hits the size: at a limit of 45, a 22.5 degree surface
  // gives 0.5 with the chest higher and -0.5 otherwise.
  slope = (pivot_Chest->Y() > pivot_Hip->Y() ? angle : -angle) / maxAngleSlope;
  return slope;
}

// With both rays down the body follows the ground, unless it falls away more steeply than the
// limit. Then, or when a ray is lost facing downhill, the body turns back upright. A lost ray on
// the level or uphill gathers no turn.
void AnimalRotationToTerrain::FixRotation(float time) {
  const float current = Slope();
  if (current >= -1.0f && backray && frontray) {
    AlignRotation(true, time, AlingToGround);
  } else if (current < 0.0f) {
    AlignRotation(false, time, AlingToGround);
  }
}

void AnimalRotationToTerrain::AlignRotation(bool align, float time, float smoothness) {
  const Quaternion r = transform().rotation();
  const Vector3 target = align ? SurfaceNormal() : UnitUp();
  // This rewrites the world-space tilt in the dog's own axes, because `OnAnimatorMove` multiplies
  // it on the right of the rotation. The slerp after it takes only a share: at 1/60 s and
  // smoothness 30 that is 30 * 0.5 / 60, a quarter of the tilt.
  const Quaternion tilt = r.inverse() * Quaternion::fromToRotation(T_Up, target) * r;
  // Gathered afresh each frame, so frames without an animation step never stack their turns.
  const Quaternion gathered = Quaternion::slerp(Quaternion::identity(), tilt, time * smoothness * 0.5f);
  DeltaRotation = IsFinite(gathered) ? gathered.normalized() : Quaternion::identity();
}

void AnimalRotationToTerrain::OnAnimatorMove() {
  if (!(Time::timeScale() > std::numeric_limits<float>::min())) return;
  if (!anim) anim = getComponent<Animator>();
  const Animator* animator = anim.get();
  const Quaternion step = animator != nullptr ? animator->deltaRotation() : Quaternion::identity();
  const Quaternion turned = transform().rotation() * (step * DeltaRotation);
  if (IsFinite(turned)) transform().setRotation(turned.normalized());
  // Clearing the turn keeps a second animation step before the next Update from applying it again.
  DeltaRotation = Quaternion::identity();
}

}  // namespace dogsim
