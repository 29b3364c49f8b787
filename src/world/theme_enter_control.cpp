/*
 * Plays a zone's scene in place of the map view and then returns to the map. The trigger stores
 * the dog and offers the button; Enter switches the cameras, hides the dog and may start a timed
 * exit. Exit waits a second before ExitCall, which AdsCall reaches directly. IsPlay guards both
 * ends, so a second ExitCall after the scene has ended gives no further happiness.
 */
#include "world/theme_enter_control.h"

#include "dog/player_move_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"
#include "screens/panel_controls.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {
namespace {

constexpr float kExitDelaySeconds = 1.0f;
constexpr float kExitHappiness = 20.0f;

}  // namespace

void ThemeEnterControl::OnTriggerEnter(Collider& other) {
  PlayerMoveController* dog = DogControllerOf(other);
  if (IsPlay || dog == nullptr) return;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowEnterButton(*this);
  MoveSet = dog;
}

void ThemeEnterControl::OnTriggerExit(Collider& other) {
  if (DogControllerOf(other) == nullptr) return;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->HideEnterButton();
}

void ThemeEnterControl::Enter() {
  if (IsPlay) {
    Log::warning("[ThemeEnterControl] " + gameObject().name() + " already plays; enter ignored");
    return;
  }
  IsPlay = true;
  ShowScene(true);
  PlayFromStart();
  // Kept before it is switched off, so that ExitCall can turn the same camera on again.
  MainCamera = Camera::main();
  if (Camera* camera = MainCamera.get()) camera->setEnabled(false);
  if (PlayerMoveController* move = MoveSet.get()) move->Hide(IsHideControl);
  // The delay in Exit comes on top: a 5 second clip ends after about 6. Without a clip the length
  // is 0 and only that delay remains.
  if (IsAutoExit) startRoutine(ExitAfterScene(SceneLength()));
  if (EnterCall) EnterCall(true);
  SendQuestMessage(*this, 0);
}

void ThemeEnterControl::Exit() {
  if (Animator* button = ButtonAni.get()) button->setTrigger("Press");
  if (AudioManager* sound = AudioManager::main.get()) sound->PlayButtonSound();
  startRoutine(DelayExit());
}

void ThemeEnterControl::AdsCall() { ExitCall(); }

Routine ThemeEnterControl::DelayExit() {
  co_await WaitForSeconds(kExitDelaySeconds);
  ExitCall();
}

void ThemeEnterControl::ExitCall() {
  if (!IsPlay) return;
  IsPlay = false;
  if (PetCareManager* care = PetCareManager::Instance.get()) {
    care->SceneBonusRestore("happiness", kExitHappiness);
  }
  ShowScene(false);
  PlayFromStart();
  if (Camera* camera = MainCamera.get()) camera->setEnabled(true);
  // Offered again from here, because a dog that never left the trigger causes no new entry.
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowEnterButton(*this);
  if (PlayerMoveController* move = MoveSet.get()) move->Show();
  if (EnterCall) EnterCall(false);
}

void ThemeEnterControl::PlayFromStart() {
  Animation* scene = AniSet.get();
  if (scene == nullptr) return;
  // Rewound first, so the scene does not go on from where it last stood.
  scene->rewind();
  scene->play();
}

void ThemeEnterControl::ShowScene(bool shown) {
  panel_controls::SetShown(Sounds.get(), shown);
  panel_controls::SetShown(PlayCamera.get(), shown);
}

float ThemeEnterControl::SceneLength() const {
  const Animation* scene = AniSet.get();
  return scene != nullptr && scene->clip() ? scene->clip()->length : 0.0f;
}

Routine ThemeEnterControl::ExitAfterScene(float seconds) {
  // Goes through Exit, so a timed exit also shows the button press and plays its sound.
  co_await WaitForSeconds(seconds);
  Exit();
}

}  // namespace dogsim
