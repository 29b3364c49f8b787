#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/physics/layer_mask.h"

namespace dogsim {

class AnimalAnimator;
class AudioSource;
class CapsuleCollider;
class Collider;
class GameObject;
class ImpulseSource;
class MeshRenderer;
class PlayerAttackTrigger;
class Rigidbody;
class SceneItemAction;
class SledControl;
class StateDrivenCamera;
struct Collision;
struct QueryFilter;
struct RaycastHit;

/// Turns the player's input into the dog's motion: tank steering (the
/// stick's vertical axis drives along the facing, the horizontal one
/// turns), a jump and a double jump, a timed dash, swimming, driving,
/// contact effects with what the dog runs into, death and revival, hiding
/// and showing. It also holds the fall guard that puts a dog back that fell
/// through the ground.
class PlayerMoveController : public Behaviour {
 public:
  static constexpr float groundCheckSkin = 0.15f;

  Ref<AnimalAnimator> playerAnimator;
  Ref<Rigidbody> rig;
  /// Base forward speed in units per second.
  float velocity = 10.0f;
  /// Base bite strength, read by the attack trigger.
  float attackStrength = 10.0f;
  float velocityCurrent = 0.0f;
  Ref<PlayerAttackTrigger> playerController;
  std::vector<Ref<MeshRenderer>> MeshRenders;
  Ref<CapsuleCollider> playerCollider;
  bool IsDriving = false;
  float BeforePosY = 0.0f;
  float JumpSpeed = 5.0f;
  bool isGround = false;
  /// Layers the ground probe and the fall guard count as ground.
  LayerMask GroundLayer{1};
  float JumpTime = 0.54f;
  Ref<CapsuleCollider> capsuleCollider;
  Vector3 pointBottom;
  Vector3 pointTop;
  float radius = 0.5f;
  bool pendingJump = false;
  int jumpCount = 0;
  bool isDashing = false;
  float dashTimer = 0.0f;
  float dashDuration = 3.0f;
  float dashCooldownTimer = 0.0f;
  float dashCooldown = 10.0f;
  float dashSpeedMultiplier = 2.0f;
  float lastDashInputTime = 0.0f;
  float doubleTapThreshold = 0.3f;
  float lastDashInputDir = 0.0f;
  Ref<GameObject> SledReins;
  /// The sled the dog stands at; set and cleared by the sled.
  Ref<SledControl> sledControl;
  Ref<StateDrivenCamera> cameraDriven;
  Ref<ImpulseSource> impulseSource;
  bool isSmall = false;
  Vector3 moveDirection;
  bool JumpFall = false;
  bool JumpUp = false;
  bool Jumping = false;
  Ref<SceneItemAction> itemAction;
  float m_TurnAmount = 0.0f;
  Vector3 MoveVec;
  Ref<AudioSource> BallAudio;
  bool isSwim = false;
  bool isDeath = false;

  // The fall guard.
  float groundCheckDistance = 20.0f;
  float safeHeightAboveGround = 1.0f;
  float lastKnownGroundY = 0.0f;
  Vector3 lastSafePosition;
  bool hasFallDetection = false;

  /// Jumps allowed before the dog stands on ground again.
  int maxJumpCount() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Show();
  void Hide(bool IsHideControl);
  void SetMesh(bool active);
  void GetDamage();
  void PlayerEat();
  void PlayerSleep();
  void Happy();
  /// Picks up or drops a prop, and the animation shows whether one is carried.
  void SetHorn();
  void Death();
  void Revive();
  void StopDrive();
  /// The mount button: takes up or lets go of the sled the dog stands at.
  void Mount();
  void PlayerSpring();
  void Jump();
  void Jump(float jumpSpeed);
  void StartDash();
  void StopDash();
  void ResetCollider();

  void InitializeGroundDetection();
  void PerformGroundRaycast();
  void CheckAndFixPlayerPosition();
  /// The emergency reset of key R: ground far below or above, else the last safe place.
  void ForceResetToSafePosition();

 private:
  void ProbeGround();
  void StepDashTimers(float dt);
  void ReadJumpButton();
  void ReadDriveButton();
  void StepSpeed(float dt);
  void Turn(float dt);
  void DetectDash();
  void Move();
  void FixFallInPhysicsStep();
  void HandleContact(const Collision& collision, int contactState);
  /// Whether the dog's own body capsule (not a paw or head trigger) is in the volume.
  bool BodyTouches(const Collider& volume);
  void AddDefaultImpulseSource();
  /// A ray straight down from the dog's paws (started a little above them).
  bool CastDown(Vector3 from, float length, int layerMask, RaycastHit& hit) const;
  /// Rays and probes that see only solid colliders and none of the dog's own.
  QueryFilter SolidFilter(int layerMask) const;
  /// True when the dog is below ground that lies above it, or nothing lies
  /// below it within a long ray: it fell through the world rather than off
  /// a ledge.
  bool FellThroughGround() const;
  void PutAt(Vector3 position);
  void SetBool(std::string_view name, bool value) const;
  void SetFloat(std::string_view name, float value) const;
  void SetTrigger(std::string_view name) const;
  void Animate(Vector2 stick) const;
  Routine ResetColliderLater();

  /// After a launch the probe may still touch the ground for a frame or
  /// two; it counts as landing only once the dog has left the ground (or
  /// `JumpTime` has passed), so that frame gives back no jump.
  bool awaitingLiftOff_ = false;
  double liftOffDeadline_ = 0.0;
  /// What the body capsule last overlapped; kept so asking costs no allocation.
  std::vector<Collider*> bodyOverlaps_;
};

}  // namespace dogsim
