/*
 * Runs a bomb's countdown and its close-up view. Start caches the camera rig and panel, then
 * CountDown calls SetTime once a second. When the dog enters the trigger, the camera turns to the
 * bomb, the touch controls go and the panel appears. SetBombState ends both outcomes: it sets
 * resolved_, which stops the countdown and blocks further entries, sends the quest message and
 * restores the view.
 */
#include "world/bomb_control.h"

#include <algorithm>

#include "dog/player.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_aim.h"
#include "platform/camera/camera_follow.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "screens/panel_controls.h"
#include "world/bomb_ui.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {
namespace {

constexpr int kWarningSeconds = 30;
constexpr Vector3 kCloseUpOffset{0.0f, 3.0f, 0.5f};
constexpr const char* kCloseUpCamera = "CM vcam1";

}  // namespace

void BombControl::Start() {
  FindCamera();
  FindPanel();
  startRoutine(CountDown());
}

// Remembers the rig's current target and follow offset for RestoreCamera, so it has to run before
// FocusCamera replaces them with the bomb and the close-up offset.
void BombControl::FindCamera() {
  StateCamera = GameObject::findObjectOfType<StateDrivenCamera>();
  StateDrivenCamera* rig = StateCamera.get();
  if (rig == nullptr) {
    Log::warning("[BombControl] no camera rig in the map");
    return;
  }
  Transform* child = rig->transform().find(kCloseUpCamera);
  // The type needs its namespace here because the member of the same name hides it.
  VirtualCamera = child != nullptr ? child->getComponent<dogsim::VirtualCamera>() : nullptr;
  // Our rigs name their shots; the first child camera is the one that is live at rest.
  if (!VirtualCamera) {
    auto children = rig->childCameras();
    if (!children.empty()) VirtualCamera = dynamic_cast<dogsim::VirtualCamera*>(children.front());
  }
  if (dogsim::VirtualCamera* close = VirtualCamera.get()) {
    VirtualCameraAim = close->aimPart();
    VirtualCameraFollow = close->followPart();
  }
  PlayerTrans = rig->followTarget();
  if (CameraFollow* follow = VirtualCameraFollow.get()) m_FollowOffset = follow->followOffset;
}

void BombControl::FindPanel() {
  // A bomb that brings its own "Canvas" uses it, so another canvas of that name cannot hide its panel.
  Transform* own = transform().find("Canvas");
  GameObject* canvas = own != nullptr ? &own->gameObject() : GameObject::find("Canvas");
  Transform* panel = canvas != nullptr ? canvas->transform().find("Panel_Bomb") : nullptr;
  // Without a panel the countdown still runs; SetTime skips the panel's text.
  if (panel == nullptr) {
    Log::warning("[BombControl] no Panel_Bomb under Canvas");
    return;
  }
  BombUIObj = &panel->gameObject();
  BombUISet = panel->getComponent<BombUI>();
}

Routine BombControl::CountDown() {
  while (!resolved_) {
    co_await WaitForSeconds(1.0f);
    // The bomb may have been resolved during the wait, so the flag is checked again before a
    // second is taken off.
    if (!resolved_) SetTime();
  }
}

// Negative times count as zero. 95 gives "01:35" and 65 gives "01:05", the extra 0 being added for
// seconds up to 9.
std::string BombControl::TimerText(int seconds) {
  seconds = std::max(seconds, 0);
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return "0" + std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

void BombControl::SetTime() {
  BombTime -= 1;
  const std::string text = TimerText(BombTime);
  if (Text* label = TimeMesh.get()) label->setText(text);
  // The light's animator is switched on once, at 30 seconds left, or at the first tick if the bomb
  // starts with less.
  if (Animator* light = RedLight.get();
      light != nullptr && BombTime <= kWarningSeconds && !light->enabled()) {
    light->setEnabled(true);
  }
  // A bomb with 1 second left reaches 0 in this tick and explodes at once.
  if (BombTime <= 0) SetBombState(true);
  GameObject* panel = BombUIObj.get();
  BombUI* ui = BombUISet.get();
  if (panel != nullptr && ui != nullptr && panel->activeSelf()) ui->SetTime(text);
}

void BombControl::OnTriggerEnter(Collider& other) {
  // Other colliders are ignored, and a resolved bomb no longer takes the camera.
  if (resolved_ || DogControllerOf(other) == nullptr) return;
  // The dog may be loaded after the bomb started.
  if (!PlayerTrans) FindCamera();
  FocusCamera();
  Input::setTouchControlsShown(false);
  panel_controls::SetShown(BombUIObj.get(), true);
}

void BombControl::SetBombState(bool isExplosion) {
  if (resolved_) return;
  // Set before the effects so that only the first outcome counts, even if a message handler calls
  // back in here.
  resolved_ = true;
  if (isExplosion) {
    Explode();
  } else {
    SendQuestMessage(*this, 0);
  }
  RestoreCamera();
}

void BombControl::Explode() {
  // The quest message goes out first and does not depend on the prefab; a bomb without one still
  // counts as exploded.
  SendQuestMessage(*this, 1);
  if (ExplosionPrefab != nullptr) {
    Destroy(Resources::Instantiate(ExplosionPrefab, transform().position(), Quaternion::identity()),
            kExplosionSeconds);
  } else {
    Log::warning("[BombControl] " + gameObject().name() + " has no explosion");
  }
}

void BombControl::FocusCamera() {
  if (StateDrivenCamera* rig = StateCamera.get()) {
    rig->follow = &transform();
    rig->lookAt = &transform();
    // The rig's animated target becomes the light in place of the dog's animator, which
    // RestoreCamera puts back.
    rig->animatedTarget = RedLight;
  }
  SetFollowOffset(kCloseUpOffset);
}

// Also runs when the dog never came near, as when time runs out; it then sets the remembered
// offset again, shows the touch controls and hides the panel.
void BombControl::RestoreCamera() {
  if (StateDrivenCamera* rig = StateCamera.get()) {
    Transform* dog = PlayerTrans.get();
    // Falls back on the current player when no follow target was remembered; with neither, the rig
    // is left without a target.
    if (dog == nullptr && Player::Instance) dog = &Player::Instance->transform();
    rig->follow = dog;
    rig->lookAt = dog;
    rig->animatedTarget = dog != nullptr ? dog->getComponentInChildren<Animator>() : nullptr;
  }
  SetFollowOffset(m_FollowOffset);
  Input::setTouchControlsShown(true);
  panel_controls::SetShown(BombUIObj.get(), false);
}

void BombControl::SetFollowOffset(Vector3 offset) {
  if (CameraFollow* follow = VirtualCameraFollow.get()) follow->followOffset = offset;
}

}  // namespace dogsim
