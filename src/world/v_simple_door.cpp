/*
 * Swings a door leaf about its pivot for colliders with an opening tag, and can lead back to the
 * previous scene. The trigger callbacks, Open and Close all go through StartOpening or
 * StartClosing, where swinging_ lets one routine run at a time. The routine turns the hinge a
 * little each frame with TurnHinge and updates isOpen when it ends. The side of the swing lives in
 * invertAngle, which sets both the target and the limits of the turn.
 */
#include "world/v_simple_door.h"

#include <algorithm>
#include <cmath>

#include "core/player_prefs_key.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/physics/collider.h"
#include "quests/save_quest.h"
#include "world/contact_tag.h"

namespace dogsim {
namespace {

// Maps an angle into the range above -180 up to 180: a hinge that reads 350 becomes -10, so
// stepping towards 0 takes the short way.
float Signed(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped > 180.0f) return wrapped - 360.0f;
  if (wrapped <= -180.0f) return wrapped + 360.0f;
  return wrapped;
}

/// Degrees between two directions; 0 when either has no length.
float AngleBetween(Vector3 a, Vector3 b) {
  const float lengths = a.magnitude() * b.magnitude();
  if (lengths < 1e-6f) return 0.0f;
  constexpr float kDegreesPerRadian = 57.29578f;
  // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN; the clamp prevents
  // that.
  return std::acos(std::clamp(Vector3::dot(a, b) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

void vSimpleDoor::Start() {
  Transform* hinge = pivot.get();
  if (hinge == nullptr) {
    setEnabled(false);
    return;
  }
  const Vector3 angles = hinge->localEulerAngles();
  currentAngle = {Signed(angles.x), Signed(angles.y), Signed(angles.z)};
  if (!navMeshObstacle) navMeshObstacle = getComponentInChildren<NavMeshObstacle>();
  if (NavMeshObstacle* obstacle = navMeshObstacle.get()) obstacle->carving = true;
}

bool vSimpleDoor::OpensFor(const Collider& other) const {
  return pivot && std::any_of(tagsToOpen.begin(), tagsToOpen.end(),
                              [&](const std::string& tag) { return ContactHasTag(other, tag); });
}

void vSimpleDoor::OnTriggerEnter(Collider& other) {
  if (OpensFor(other)) openers_.enter(other);
}

void vSimpleDoor::OnTriggerStay(Collider& other) {
  if (!OpensFor(other)) return;
  // isOpen stays false until the swing is complete, so this branch is taken repeatedly while the
  // leaf opens. StartOpening ignores the repeats, but ChooseSide may still change the side.
  if (autoOpen && !isOpen) {
    if (!ChooseSide(other)) return;
    canOpen = true;
    StartOpening();
  } else if (isInTransition && isOpen) {
    // The opener is back in the doorway while the door closes.
    isOpen = false;
    stop = true;
  }
}

void vSimpleDoor::OnTriggerExit(Collider& other) {
  if (!OpensFor(other) || openers_.exit(other) == nullptr) return;
  if (autoClose && isOpen) StartClosing();
}

bool vSimpleDoor::ChooseSide(const Collider& other) {
  const Vector3 toOpener = RootContacts::rootOf(other).transform().position() - transform().position();
  const float angle = AngleBetween(transform().forward(), toOpener);
  forwardDotVelocity = angle;
  // An opener at 30 degrees from forward stands in front and gets the positive swing, one at 150
  // stands behind and gets the negative, and one at 90 is beside the door and doesn't open it. An
  // opener exactly at the door's position gives 0 and counts as in front.
  if (angle >= kAheadDegrees && angle < kBehindDegrees) {
    canOpen = false;
    return false;
  }
  if (MayChangeSide()) invertAngle = angle >= kBehindDegrees;
  return true;
}

bool vSimpleDoor::MayChangeSide() const {
  // Changing sides moves the limits in TurnHinge: a leaf at 60 degrees, with its range now -90 to
  // 0, would jump straight to 0. During a swing this bound keeps such a jump smaller than
  // angleToInvert.
  return !isInTransition || (currentAngle.y > -angleToInvert && currentAngle.y < angleToInvert);
}

void vSimpleDoor::Open() {
  if (!isOpen) StartOpening();
}

void vSimpleDoor::Close() {
  if (isOpen) StartClosing();
}

void vSimpleDoor::StartOpening() {
  // Only an idle door starts a swing, so the open notice comes once.
  if (swinging_ || !pivot) return;
  swinging_ = true;
  startRoutine(Opening());
}

void vSimpleDoor::StartClosing() {
  if (swinging_ || !pivot) return;
  swinging_ = true;
  startRoutine(Closing());
}

Routine vSimpleDoor::Opening() {
  isInTransition = true;
  PlayOpenSound();
  for (;;) {
    co_await EndOfFrame();
    if (TurnHinge(invertAngle ? -angleOfOpen : angleOfOpen, speedOpen)) break;
  }
  isInTransition = false;
  swinging_ = false;
  onOpen.raise();
  isOpen = true;
}

Routine vSimpleDoor::Closing() {
  // isInTransition is not yet set during this wait, so an opener who comes back now is noticed
  // once the leaf starts to move.
  co_await WaitForSeconds(timeToClose);
  isInTransition = true;
  for (;;) {
    co_await EndOfFrame();
    // Set by OnTriggerStay. The leaf stays at its present angle, and clearing swinging_ lets the
    // next opening start from there.
    if (stop) {
      stop = false;
      swinging_ = false;
      onClose.raise();
      isOpen = false;
      co_return;
    }
    if (TurnHinge(0.0f, speedClose)) break;
  }
  isInTransition = false;
  stop = false;
  swinging_ = false;
  onClose.raise();
  isOpen = false;
}

bool vSimpleDoor::TurnHinge(float target, float speed) {
  Transform* hinge = pivot.get();
  // A hinge that has gone counts as arrived, which lets the routine end instead of looping
  // forever.
  if (hinge == nullptr) return true;
  const float open = invertAngle ? -angleOfOpen : angleOfOpen;
  // At speed 2 and a frame of 0.02 s the step is 2 * 100 * 0.02 = 4 degrees, so 90 degrees take 23
  // frames.
  const float turned = MoveTowards(currentAngle.y, target, speed * 100.0f * Time::deltaTime());
  currentAngle.y = std::clamp(turned, std::min(0.0f, open), std::max(0.0f, open));
  hinge->setLocalEulerAngles(currentAngle);
  // Exact equality works because MoveTowards returns the target itself on the last step.
  return currentAngle.y == target;
}

void vSimpleDoor::PlayOpenSound() const {
  AudioSource* source = audioSource.get();
  if (source != nullptr && openDoorClip) source->playOneShot(openDoorClip);
}

void vSimpleDoor::LoadPreviousScene() {
  if (PlayerPrefsKey::_previousScene.empty() || leaving_) return;
  leaving_ = true;
  SaveQuest::SaveMapQuests();
  PlayerPrefsKey::_sceneToLoad = PlayerPrefsKey::_previousScene;
  SceneManager::LoadScene("LoadScreen");
}

}  // namespace dogsim
