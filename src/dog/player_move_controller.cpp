/*
 * Moves the dog from player input and keeps it from falling out of the world. Update probes the
 * ground, runs timers, reads buttons and turns the dog; FixedUpdate applies jumps and velocities
 * to the rigidbody. A jump crosses between them as pendingJump. Two ground checks run side by
 * side: a capsule probe that decides when jumps are allowed again, and downward rays that maintain
 * lastKnownGroundY and lastSafePosition for the rescue code. Collisions trigger world objects, and
 * water triggers switch swimming. Start must have run before the fall rescue takes effect.
 */
#include "dog/player_move_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "dog/animal_animator.h"
#include "dog/player_attack_trigger.h"
#include "petcare/pet_care_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/impulse_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector_text.h"
#include "platform/input/input_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "progression/level_reward_manager.h"
#include "world/car_breakable.h"
#include "world/scene_item_action.h"
#include "world/sled_control.h"

namespace dogsim {
namespace {

constexpr int kJumpButton = 1;
constexpr int kBiteButton = 2;
constexpr int kHornButton = 3;
constexpr int kDriveButton = 4;
constexpr float kTurnDegreesPerSecond = 100.0f;
constexpr float kTapThreshold = 0.5f;
constexpr float kMovingThreshold = 0.02f;
constexpr float kSpringSpeed = 8.0f;
constexpr int kContactBegins = 1;
constexpr float kCarHappiness = 20.0f;
constexpr const char* kMountEffect = "OutDoor/MountEffect";
constexpr float kInitialRayLength = 50.0f;
constexpr float kEmergencyRayLength = 150.0f;
constexpr float kNoGroundDrop = 2.0f;
constexpr float kSafeLedgeTolerance = 0.2f;
constexpr float kFrameRescueDrop = 5.0f;
constexpr float kStepRescueDrop = 3.0f;
constexpr float kEmergencyLift = 2.0f;
constexpr float kFallbackLift = 3.0f;
// Rays start this far above the paws: a ray that starts on the ground's surface finds nothing.
constexpr float kRayLift = 0.1f;
// Long enough that a real drop off a ledge always finds the ground below it.
constexpr float kFellThroughRayLength = 150.0f;

InputSystem& Input() { return Engine::current().module<InputSystem>(); }

// Compares with exact zero, so even the smallest deflection counts as input.
bool IsOffCentre(Vector2 stick) { return stick.x != 0.0f || stick.y != 0.0f; }

}  // namespace

int PlayerMoveController::maxJumpCount() const {
  return LevelRewardManager::IsRewardUnlocked("DoubleJump") ? 2 : 1;
}

void PlayerMoveController::Awake() {
  capsuleCollider = getComponent<CapsuleCollider>();
  // The radius is read once here, while ProbeGround reads the capsule's height and centre on each
  // call.
  if (CapsuleCollider* capsule = capsuleCollider.get()) radius = capsule->radius();
}

void PlayerMoveController::Start() {
  playerAnimator = getComponent<AnimalAnimator>();
  rig = getComponent<Rigidbody>();
  // Continuous detection keeps a fast-moving body from passing through thin colliders between
  // physics steps.
  if (Rigidbody* body = rig.get()) body->setCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  playerController = getComponentInChildren<PlayerAttackTrigger>();
  // BodyTouches uses this collider, whereas ProbeGround uses the one found in Awake; they are the
  // same unless another was assigned.
  if (!playerCollider) playerCollider = getComponent<CapsuleCollider>();
  InitializeGroundDetection();
  if (!impulseSource) AddDefaultImpulseSource();
}

void PlayerMoveController::AddDefaultImpulseSource() {
  ImpulseSource* source = gameObject().addComponent<ImpulseSource>();
  source->channel = 1;
  source->shape = ImpulseShape::Bump;
  source->customShape.clear();
  source->duration = 0.5f;
  source->propagation = ImpulsePropagation::Uniform;
  source->dissipationRate = 0.25f;
  source->dissipationDistance = 100.0f;
  source->propagationSpeed = 343.0f;
  source->defaultVelocity = Vector3::forward();
  impulseSource = source;
}

void PlayerMoveController::OnEnable() {
  // Back from a vehicle or from hiding, the ground seen before is stale.
  if (!hasFallDetection) return;
  lastSafePosition = transform().position();
  lastKnownGroundY = lastSafePosition.y;
  PerformGroundRaycast();
}

void PlayerMoveController::Update() {
  const float dt = Time::deltaTime();
  // The order matters: the probe resets the jump count before the jump button is read, and the ray
  // refreshes the ground height before the rescue compares against it. All this comes before the
  // death check, so a dead dog is still rescued and can be reset by key.
  ProbeGround();
  StepDashTimers(dt);
  PerformGroundRaycast();
  CheckAndFixPlayerPosition();
  if (Input().keyPressed(KeyCode::R)) ForceResetToSafePosition();
  if (isDeath) return;
  ReadJumpButton();
  if (Input().actionReleased(kBiteButton)) {
    SetTrigger("Attack");
    if (ImpulseSource* source = impulseSource.get()) source->generateImpulse();
  }
  if (Input().actionReleased(kHornButton)) SetTrigger("Horn");
  ReadDriveButton();
  StepSpeed(dt);
  Turn(dt);
}

void PlayerMoveController::ProbeGround() {
  CapsuleCollider* capsule = capsuleCollider.get();
  if (capsule == nullptr) return;
  const Transform& t = transform();
  const Vector3 centre = t.position() + t.rotation() * capsule->center();
  const Vector3 up = t.up();
  const float half = capsule->height() * 0.5f;
  // Centres of the capsule's two end spheres, the lower one pushed down by the skin. With height
  // 2, radius 0.5 and a skin of 0.1 it lies 0.6 below the centre, so the probe reaches 0.1 beneath
  // the collider.
  pointBottom = centre - up * (half - radius + groundCheckSkin);
  pointTop = centre + up * (half - radius);
  isGround = Physics::checkCapsule(pointBottom, pointTop, radius, SolidFilter(GroundLayer));
  // After the jump force the probe can still touch the ground for a few frames. Waiting for
  // lift-off keeps the landing code below from cancelling the jump at once; the deadline ends the
  // wait if the dog never leaves the ground.
  if (awaitingLiftOff_ && (!isGround || Time::time() >= liftOffDeadline_)) awaitingLiftOff_ = false;
  // pendingJump covers the gap between the button release and the physics step that applies the
  // force.
  if (isGround && !pendingJump && !awaitingLiftOff_) {
    jumpCount = 0;
    Jumping = false;
  }
}

void PlayerMoveController::StepDashTimers(float dt) {
  if (dashCooldownTimer > 0.0f) dashCooldownTimer -= dt;
  if (!isDashing) return;
  dashTimer -= dt;
  if (dashTimer <= 0.0f) StopDash();
}

void PlayerMoveController::ReadJumpButton() {
  if (!Input().actionReleased(kJumpButton)) return;
  // The second test refuses a press while the dog has not yet left the ground, so a double jump's
  // second half works only in the air. A dog that walked off a ledge has jumpCount 0 and may still
  // jump.
  if (jumpCount >= maxJumpCount() || (Jumping && isGround)) return;
  pendingJump = true;
  Jumping = true;
  ++jumpCount;
  if (AnimalAnimator* animator = playerAnimator.get()) animator->SetJump();
  // After the last permitted jump Jumping clears once JumpTime has passed, even in the air. No
  // extra jump results, because jumpCount stays at the limit until ProbeGround sees a landing.
  if (jumpCount >= maxJumpCount()) startRoutine(ResetColliderLater());
}

Routine PlayerMoveController::ResetColliderLater() {
  co_await WaitForSeconds(JumpTime);
  ResetCollider();
}

void PlayerMoveController::ReadDriveButton() {
  if (!Input().actionReleased(kDriveButton) || IsDriving) return;
  SceneItemAction* item = itemAction.get();
  if (item == nullptr || item->itemType != SceneItemType::DriveCar) return;
  IsDriving = true;
  // A kinematic body is no longer moved by forces or gravity while the dog is in the vehicle;
  // StopDrive gives it back to physics.
  if (Rigidbody* body = rig.get()) body->setIsKinematic(true);
  SetBool("Swim", false);
  SetBool("Drive", true);
  item->OpenBox();
}

void PlayerMoveController::StepSpeed(float dt) {
  // A speed above the base eases down by the base speed per second: from 6 to a base of 4 takes
  // half a second. A lower speed jumps straight to the base, which also corrects a final step that
  // went too far.
  if (velocityCurrent > velocity) {
    velocityCurrent -= dt * velocity;
  } else {
    velocityCurrent = velocity;
  }
}

void PlayerMoveController::Turn(float dt) {
  const Vector2 stick = Input().stick();
  if (!IsOffCentre(stick)) return;
  m_TurnAmount = stick.x;
  // Full deflection turns 100 degrees per second, so half deflection for half a second gives 25
  // degrees. The frame time belongs here because this runs in Update.
  transform().rotate({0.0f, m_TurnAmount * kTurnDegreesPerSecond * dt, 0.0f}, Space::Self);
}

void PlayerMoveController::FixedUpdate() {
  if (isDeath) return;
  Rigidbody* body = rig.get();
  if (pendingJump) {
    // Clearing pendingJump and setting awaitingLiftOff_ together leaves no moment in which
    // ProbeGround could take the dog for landed. VelocityChange makes the jump independent of the
    // body's mass.
    pendingJump = false;
    awaitingLiftOff_ = true;
    liftOffDeadline_ = Time::time() + static_cast<double>(JumpTime);
    if (body != nullptr) body->addForce(Vector3::up() * JumpSpeed, ForceMode::VelocityChange);
  }
  DetectDash();
  Move();
  FixFallInPhysicsStep();
}

void PlayerMoveController::DetectDash() {
  // No new dash can start during a dash or its cooldown.
  if (!LevelRewardManager::IsRewardUnlocked("Dash") || isDashing || dashCooldownTimer > 0.0f) return;
  const Vector2 stick = Input().stick();
  float code = 0.0f;
  // Encodes the direction as one number: 1 or -1 sideways, 10 or -10 forward and back, with 0 for
  // none. Sideways is tested first, so a diagonal past the threshold on both axes counts as
  // sideways.
  if (std::fabs(stick.x) > kTapThreshold) {
    code = stick.x > 0.0f ? 1.0f : -1.0f;
  } else if (std::fabs(stick.y) > kTapThreshold) {
    code = stick.y > 0.0f ? 10.0f : -10.0f;
  } else {
    return;
  }
  const auto now = static_cast<float>(Time::time());
  if (code == lastDashInputDir && now - lastDashInputTime < doubleTapThreshold) {
    lastDashInputDir = 0.0f;
    StartDash();
    return;
  }
  lastDashInputDir = code;
  lastDashInputTime = now;
}

void PlayerMoveController::Move() {
  Rigidbody* body = rig.get();
  if (body == nullptr) return;
  const Vector2 stick = Input().stick();
  Animate(stick);
  // The vertical speed is carried over in both branches; overwriting it would cancel gravity and
  // jumps.
  const float vertical = body->velocity().y;
  if (!IsOffCentre(stick)) {
    MoveVec = {0.0f, vertical, 0.0f};
    body->setVelocity(MoveVec);
    return;
  }
  const PetCareManager* care = PetCareManager::Instance.get();
  const float factor =
      (care != nullptr ? care->GetSpeedMultiplier() : 1.0f) * (isDashing ? dashSpeedMultiplier : 1.0f);
  // Only the stick's vertical axis moves the dog, backwards when negative; the horizontal axis
  // merely turns it in Turn. A deflection of 0.5 at speed 6 with factor 1 gives 3 units per
  // second.
  const Vector3 ahead = transform().forward() * (stick.y * velocityCurrent * factor);
  // Drops the forward vector's height part, so a tilted dog is not driven up or down.
  // HandleContact later reads MoveVec to tell whether the dog is moving.
  MoveVec = {ahead.x, vertical, ahead.z};
  body->setVelocity(MoveVec);
}

void PlayerMoveController::OnCollisionEnter(const Collision& collision) {
  HandleContact(collision, kContactBegins);
}

void PlayerMoveController::OnCollisionStay(const Collision& collision) { HandleContact(collision, 2); }

void PlayerMoveController::HandleContact(const Collision& collision, int contactState) {
  // Judges by the movement the dog asked for, so something that bumps into a standing dog sets
  // nothing off.
  if (std::fabs(MoveVec.x) <= kMovingThreshold && std::fabs(MoveVec.z) <= kMovingThreshold) return;
  Collider* hit = collision.collider.get();
  GameObject* other = collision.gameObject();
  if (hit == nullptr || other == nullptr) return;
  const std::string_view layer = GameLayers::NameOf(other->layer());
  if (layer == "Firehydrant" || layer == "Reward" || layer == "Lamp") {
    if (auto* item = other->getComponent<SceneItemAction>()) item->OpenBox();
  } else if (layer == "Obstacle") {
    auto* sound = hit->gameObject().getComponent<AudioSource>();
    // Staying contacts repeat, so the sound starts only when it is not already playing; the ball
    // below follows the same rule.
    if (sound != nullptr && !sound->isPlaying()) sound->play();
  } else if (layer == "FracturedObject") {
    // With its collider off, the piece no longer blocks the dog.
    hit->setEnabled(false);
  } else if (layer == "Car" && contactState == kContactBegins) {
    if (auto* car = other->getComponentInParent<CarBreakable>()) {
      car->Damage(collision);
    } else {
      Log::warning("PlayerMoveController: car " + other->name() + " has no CarBreakable");
    }
    if (PetCareManager* care = PetCareManager::Instance.get()) {
      care->SceneBonusRestore("happiness", kCarHappiness);
    }
    GameEvents::OnCarDestroyed.raise();
  }
  // The tag is checked independently of the layer, so one object can match both this and a branch
  // above.
  if (other->compareTag(GameTags::MoveProps)) {
    AudioSource* ball = BallAudio.get();
    if (ball != nullptr && !ball->isPlaying()) ball->play();
  }
}

void PlayerMoveController::OnTriggerEnter(Collider& other) {
  const std::string_view layer = GameLayers::NameOf(other.gameObject().layer());
  if (layer != "Water" && layer != "Boat") return;
  // Requires the body capsule itself to overlap the volume, so an event caused by another of the
  // dog's colliders does not start swimming.
  if (isSwim || !BodyTouches(other)) return;
  isSwim = true;
  SetBool("Swim", true);
}

void PlayerMoveController::OnTriggerExit(Collider& other) {
  if (GameLayers::NameOf(other.gameObject().layer()) != "Water") return;
  // The event may come from another collider while the body is still in the water; swimming then
  // continues.
  if (!isSwim || BodyTouches(other)) return;
  isSwim = false;
  SetBool("Swim", false);
}

bool PlayerMoveController::BodyTouches(const Collider& volume) {
  const CapsuleCollider* capsule = playerCollider.get();
  if (capsule == nullptr) return false;
  const Transform& t = transform();
  const Vector3 centre = t.position() + t.rotation() * capsule->center();
  // Reaches from the capsule's centre to the centre of each end sphere: height 2 and radius 0.5
  // give 0.5 each way.
  const Vector3 axis = t.up() * (capsule->height() * 0.5f - capsule->radius());
  // Searches only the volume's own layer and includes triggers, since the volumes passed in come
  // from trigger events. The results go into a member buffer, which the next call reuses.
  const QueryFilter filter{1 << volume.gameObject().layer(), QueryTriggerInteraction::Collide, nullptr};
  Physics::overlapCapsule(centre - axis, centre + axis, capsule->radius(), bodyOverlaps_, filter);
  return std::find(bodyOverlaps_.begin(), bodyOverlaps_.end(), &volume) != bodyOverlaps_.end();
}

void PlayerMoveController::Show() {
  SetMesh(true);
  if (!Input().touchControlsShown()) Input().setTouchControlsShown(true);
  // Enabling the component leads to OnEnable, which measures the ground anew at the present
  // position.
  setEnabled(true);
  if (auto* listener = getComponent<AudioListener>()) listener->setEnabled(true);
}

void PlayerMoveController::Hide(bool IsHideControl) {
  SetMesh(false);
  if (IsHideControl) Input().setTouchControlsShown(false);
  // Horizontal speed must be cleared before disabling: FixedUpdate then stops running, and nothing
  // else here would halt the dog. Falling speed is kept.
  if (Rigidbody* body = rig.get()) {
    MoveVec = {0.0f, body->velocity().y, 0.0f};
    body->setVelocity(MoveVec);
  }
  SetBool("Move", false);
  SetFloat("MoveSpeed", 0.0f);
  if (auto* listener = getComponent<AudioListener>()) listener->setEnabled(false);
  setEnabled(false);
}

void PlayerMoveController::SetMesh(bool active) {
  // The list is built on the first call only, so renderers added to the dog later are not
  // switched. Entries whose renderer has gone are skipped.
  if (MeshRenders.empty()) {
    for (MeshRenderer* renderer : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
      MeshRenders.emplace_back(renderer);
    }
  }
  for (const Ref<MeshRenderer>& renderer : MeshRenders) {
    if (MeshRenderer* r = renderer.get()) r->setEnabled(active);
  }
  if (active && !PlayerPrefsKey::onPlayerChangeDelegate.empty()) {
    PlayerPrefsKey::onPlayerChangeDelegate.raise(PlayerPrefsKey::CurrentDog());
  }
}

void PlayerMoveController::GetDamage() { SetTrigger("Damage"); }

void PlayerMoveController::PlayerEat() { SetTrigger("Eat"); }

void PlayerMoveController::PlayerSleep() { SetTrigger("Sleep"); }

void PlayerMoveController::Happy() { SetTrigger("Happy"); }

void PlayerMoveController::SetHorn() {
  SetTrigger("Horn");
  PlayerAttackTrigger* bite = playerController.get();
  if (bite == nullptr) return;
  bite->SetLickAction();
  // Read after SetLickAction, which changes isHornOn, so the animator shows the new state.
  SetBool("Pick", bite->isHornOn);
}

// The flag stops input, movement and jumps but leaves the body's current velocity alone.
void PlayerMoveController::Death() {
  isDeath = true;
  SetBool("Death", true);
}

void PlayerMoveController::Revive() {
  isDeath = false;
  SetBool("Death", false);
}

void PlayerMoveController::StopDrive() {
  IsDriving = false;
  if (Rigidbody* body = rig.get()) body->setIsKinematic(false);
  SetBool("Drive", false);
  SetBool("Swim", true);
}

void PlayerMoveController::Mount() {
  SledControl* sled = sledControl.get();
  if (sled == nullptr) return;
  sled->SetMount();
  // isEquip is read only after SetMount, so the animator, reins and effect all follow the
  // resulting state.
  if (AnimalAnimator* animator = playerAnimator.get()) animator->isMount = sled->isEquip;
  if (GameObject* reins = SledReins.get()) reins->setActive(sled->isEquip);
  if (sled->isEquip) Resources::Instantiate(Resources::Load(kMountEffect), &transform());
}

void PlayerMoveController::PlayerSpring() {
  // Adds upward speed without raising jumpCount, so a spring does not use up a jump.
  if (Rigidbody* body = rig.get()) body->addForce(Vector3::up() * kSpringSpeed, ForceMode::VelocityChange);
  if (AnimalAnimator* animator = playerAnimator.get()) animator->SetSpring();
}

void PlayerMoveController::Jump() {
  if (JumpUp || JumpFall) return;
  BeforePosY = transform().position().y;
  moveDirection.y = JumpSpeed;
  SetBool("Stand", false);
  SetTrigger("Jump");
  JumpUp = true;
}

void PlayerMoveController::Jump(float jumpSpeed) {
  if (JumpUp || JumpFall) return;
  // The new speed stays in JumpSpeed, which FixedUpdate also uses for later button jumps. A
  // refused call leaves it unchanged.
  JumpSpeed = jumpSpeed;
  Jump();
}

void PlayerMoveController::StartDash() {
  isDashing = true;
  dashTimer = dashDuration;
}

void PlayerMoveController::StopDash() {
  isDashing = false;
  dashTimer = 0.0f;
  // The cooldown starts when the dash ends, not when it begins: a 0.2 s dash with a 1 s cooldown
  // allows the next one about 1.2 s after the first started.
  dashCooldownTimer = dashCooldown;
}

void PlayerMoveController::ResetCollider() { Jumping = false; }

bool PlayerMoveController::CastDown(Vector3 from, float length, int layerMask, RaycastHit& hit) const {
  // The length grows by the same lift, so the ray still reaches exactly the requested distance
  // below the given point.
  return Physics::raycast(from + Vector3::up() * kRayLift, Vector3::down(), hit, length + kRayLift,
                          SolidFilter(layerMask));
}

QueryFilter PlayerMoveController::SolidFilter(int layerMask) const {
  // Ignoring triggers keeps volumes such as water from counting as ground.
  return {layerMask, QueryTriggerInteraction::Ignore, &transform()};
}

void PlayerMoveController::InitializeGroundDetection() {
  const Vector3 position = transform().position();
  lastSafePosition = position;
  lastKnownGroundY = position.y;
  hasFallDetection = true;
  RaycastHit hit;
  bool found = CastDown(position, kInitialRayLength, GroundLayer, hit);
  // Falls back to the default layers when the ground layer has nothing within reach. If that fails
  // too, the ground is assumed 2 units below the dog, so a start at height 10 records 8.
  if (!found) found = CastDown(position, kInitialRayLength, Physics::kDefaultRaycastLayers, hit);
  if (found) {
    lastKnownGroundY = hit.point.y;
  } else {
    Log::warning("初始化时未找到地面！使用角色当前位置作为基准");
    lastKnownGroundY = position.y - kNoGroundDrop;
  }
  char groundText[32];
  std::snprintf(groundText, sizeof groundText, "%.2f", static_cast<double>(lastKnownGroundY));
  Log::info("★★★ 射线检测防掉地系统已初始化 ★★★");
  Log::info("角色位置: " + toText(position));
  Log::info(std::string("检测到的地面Y: ") + groundText);
  Log::info("安全位置: " + toText(lastSafePosition));
  Log::info("检测距离: " + shortestDecimal(groundCheckDistance));
}

void PlayerMoveController::PerformGroundRaycast() {
  if (!hasFallDetection) return;
  const Vector3 position = transform().position();
  RaycastHit hit;
  // A mask of every layer except the dog's own, used when the ground layer gives no hit, so other
  // solid objects can also serve as ground.
  const int notOwnLayer = ~(1 << gameObject().layer());
  if (!CastDown(position, groundCheckDistance, GroundLayer, hit) &&
      !CastDown(position, groundCheckDistance, notOwnLayer, hit)) {
    // A miss keeps the old height and position; the rescue needs them to measure how far the dog
    // has dropped.
    return;
  }
  lastKnownGroundY = hit.point.y;
  if (position.y >= hit.point.y - kSafeLedgeTolerance) lastSafePosition = position;
}

bool PlayerMoveController::FellThroughGround() const {
  const Vector3 position = transform().position();
  // The upward ray ends at the safe height above the remembered ground: with ground at 0, the dog
  // at -6 and a safe height of 1, it is 7 long. Hitting ground there means the dog is underneath
  // it.
  const float aboveLength = lastKnownGroundY - position.y + safeHeightAboveGround;
  if (aboveLength > 0.0f &&
      Physics::raycast(position, Vector3::up(), aboveLength, SolidFilter(GroundLayer))) {
    return true;
  }
  RaycastHit below;
  // Having nothing solid below also counts as fallen through. A dog dropping off a ledge has
  // ground below and none above, so it is left to fall.
  return !CastDown(position, kFellThroughRayLength, Physics::kDefaultRaycastLayers, below);
}

void PlayerMoveController::CheckAndFixPlayerPosition() {
  if (!hasFallDetection) return;
  // The height test comes first, so the rays are cast only after a drop of more than 5 units.
  if (transform().position().y >= lastKnownGroundY - kFrameRescueDrop || !FellThroughGround()) return;
  // Uses the higher of the two heights: with ground at 0, a safe height of 1 and a last safe
  // height of 0.3, the dog is placed at 1.
  const float height = std::max(lastSafePosition.y, lastKnownGroundY + safeHeightAboveGround);
  PutAt({lastSafePosition.x, height, lastSafePosition.z});
  Jumping = false;
  isGround = true;
}

// Reacts after 3 units instead of 5 and lifts the dog where it is, without returning it to the
// last safe position. It runs after Move, so its velocity is the last one set in the step. While
// the dog is dead only the check in Update remains.
void PlayerMoveController::FixFallInPhysicsStep() {
  if (!hasFallDetection) return;
  Vector3 position = transform().position();
  if (position.y >= lastKnownGroundY - kStepRescueDrop || !FellThroughGround()) return;
  position.y = lastKnownGroundY + safeHeightAboveGround;
  transform().setPosition(position);
  if (Rigidbody* body = rig.get()) {
    const Vector3 v = body->velocity();
    // Clears just the falling speed, so the dog keeps running in its direction.
    body->setVelocity({v.x, 0.0f, v.z});
  }
  Jumping = false;
}

void PlayerMoveController::ForceResetToSafePosition() {
  Log::warning("★★★ 手动触发紧急重置! ★★★");
  const Vector3 position = transform().position();
  const QueryFilter filter = SolidFilter(Physics::kDefaultRaycastLayers);
  RaycastHit hit;
  // Doubles as the found flag: it stays null when neither ray hits, and hit is then not read.
  const char* message = nullptr;
  if (CastDown(position, kEmergencyRayLength, Physics::kDefaultRaycastLayers, hit)) {
    message = "紧急检测到地面: Y = ";
  } else if (Physics::raycast(position, Vector3::up(), hit, kEmergencyRayLength, filter)) {
    message = "紧急向上检测到地面: Y = ";
  }
  Vector3 target;
  if (message != nullptr) {
    lastKnownGroundY = hit.point.y;
    char height[32];
    std::snprintf(height, sizeof height, "%.2f", static_cast<double>(lastKnownGroundY));
    const Collider* ground = hit.collider.get();
    Log::info(std::string(message) + height +
              ", 对象: " + (ground != nullptr ? ground->gameObject().name() : ""));
    // Ground at 3 with a safe height of 1 gives 3 + 1 + 2 = 6, from which the dog drops to the
    // ground.
    target = {position.x, lastKnownGroundY + safeHeightAboveGround + kEmergencyLift, position.z};
  } else {
    Log::warning("使用备用安全位置");
    target = lastSafePosition + Vector3::up() * kFallbackLift;
  }
  PutAt(target);
  Jumping = false;
  isGround = true;
  // Makes the new spot the safe one, so a later rescue does not return the dog to the place it has
  // just left.
  lastSafePosition = target;
  Log::warning("★★★ 已强制重置到: " + toText(target) + " ★★★");
}

// This and the next two helpers do nothing without an animator, so callers need not check for one.
void PlayerMoveController::SetBool(std::string_view name, bool value) const {
  if (AnimalAnimator* animator = playerAnimator.get()) animator->SetBool(name, value);
}

void PlayerMoveController::SetFloat(std::string_view name, float value) const {
  if (AnimalAnimator* animator = playerAnimator.get()) animator->SetFloat(name, value);
}

void PlayerMoveController::SetTrigger(std::string_view name) const {
  if (AnimalAnimator* animator = playerAnimator.get()) animator->SetTrigger(name);
}

void PlayerMoveController::Animate(Vector2 stick) const {
  AnimalAnimator* animator = playerAnimator.get();
  if (animator == nullptr) return;
  if (!IsOffCentre(stick)) {
    animator->SetBool("Move", false);
    // Standing waits until Jumping clears, so releasing the stick in mid-jump does not switch to
    // it.
    if (!Jumping) animator->SetBool("Stand", true);
    animator->MovementReleased(true);
    return;
  }
  animator->SetBool("Stand", false);
  animator->SetBool("Move", true);
  animator->SetFloat("MoveSpeed", stick.y);
  animator->SetFloat("Horizontal", stick.x);
  animator->SetFloat("Vertical", stick.y);
  animator->MovementReleased(false);
  animator->SetIntID(0);
}

void PlayerMoveController::PutAt(Vector3 position) {
  transform().setPosition(position);
  if (Rigidbody* body = rig.get()) {
    // Without this the speed gathered in the fall would carry on from the new position.
    body->setVelocity(Vector3::zero());
    body->setAngularVelocity(Vector3::zero());
  }
}

}  // namespace dogsim
