#pragma once

#include <vector>

#include "platform/animation/animator_move_handler.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace dogsim {

class AnimalAnimator;
class Animator;
class Pivots;

/// Tilts the dog's body to follow the slope of the ground: rays down from
/// the hip and chest markers give the surface, and a small correcting turn
/// gathered each frame is applied after the animation step, in place of
/// the animation's root motion (its turn is kept, its move is not: the
/// body's position comes from physics).
class AnimalRotationToTerrain : public Behaviour, public AnimatorMoveHandler {
 public:
  Ref<Animator> anim;
  RaycastHit hit_Hip;
  RaycastHit hit_Chest;
  std::vector<Ref<Pivots>> pivots;
  Ref<Pivots> pivot_Chest;
  Ref<Pivots> pivot_Hip;
  Ref<Pivots> pivot_Water;
  float scaleFactor = 1.0f;
  bool backray = false;
  bool frontray = false;
  float slope = 0.0f;
  Vector3 UpVector = Vector3::up();
  Vector3 T_Up = Vector3::up();
  Quaternion DeltaRotation = Quaternion::identity();
  int FrameCounter = 0;
  /// Layers the rays hit.
  LayerMask GroundLayer{1};
  /// Alignment speed factor.
  float AlingToGround = 30.0f;  // NOLINT(readability-identifier-naming): the game's own spelling
  /// Steepest ground, in degrees, the dog aligns to.
  float maxAngleSlope = 45.0f;
  /// Height of the fallback ray origin above the dog's position.
  float height = 1.0f;
  Ref<AnimalAnimator> animalAnim;
  /// Cast only every n-th frame while not jumping; -1 every frame, 0 once in 100.
  int PivotsRayInterval = 1;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnAnimatorMove() override;

  virtual void UpdateSettings();
  virtual void SetPivots();
  virtual void FixRotation(float time);
  virtual void AlignRotation(bool align, float time, float smoothness);
  void RayCasting();

  /// The ground's up direction under the dog; world up without a hit.
  Vector3 SurfaceNormal() const;
  /// The slope as a share of `maxAngleSlope`: positive uphill, negative downhill.
  float Slope();
  Vector3 Main_Pivot_Point() const;
  float Pivot_Multiplier() const;

 private:
  bool SkipsCastThisFrame() const;
  bool Cast(Vector3 origin, float length, RaycastHit& hit) const;
  Vector3 UnitUp() const;
};

}  // namespace dogsim
