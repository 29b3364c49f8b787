/*
 * Offers the dog an indoor action on contact and lets one run at a time. The contacts only show or
 * hide the HUD button; StartAction raises IsPlay, fires the optional effects and starts a routine
 * that calls ExitAction after actionTime. While IsPlay is set, neither a new contact nor a second
 * start gets through.
 */
#include "world/in_door_control.h"

#include "core/game_events.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "screens/explore_ui.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"
#include "world/scene_pitching_machine_action.h"

namespace dogsim {

void InDoorControl::OnTriggerEnter(Collider& other) {
  if (IsPlay || DogControllerOf(other) == nullptr) return;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->ShowIndoorButton(*this);
}

void InDoorControl::OnTriggerExit(Collider& other) {
  if (DogControllerOf(other) == nullptr) return;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->HideInDoorButton();
}

void InDoorControl::StartAction() {
  if (IsPlay) {
    Log::warning("[InDoorControl] " + ActionName + " is already playing; not restarted");
    return;
  }
  IsPlay = true;
  if (Animator* animator = AniSet.get()) animator->setTrigger("Play");
  if (ScenePitchingMachineAction* machine = PitchingMachine.get()) machine->Pitch();
  SendQuestMessage(*this, 0);
  GameEvents::OnCareTimeTick.raise();
  ExploreUI* hud = ExploreUI::main.get();
  // ExitAction tests canControl again before giving the controls back, so the flag must keep its
  // value during the action, or the lock and its release no longer pair.
  if (hud != nullptr && !canControl) hud->SetMovementControls(false);
  startRoutine(ExitActionLater());
}

void InDoorControl::ExitAction() {
  IsPlay = false;
  ExploreUI* hud = ExploreUI::main.get();
  if (hud != nullptr && !canControl) hud->SetMovementControls(true);
}

void InDoorControl::ExitAction1() { IsPlay = false; }

Routine InDoorControl::ExitActionLater() {
  co_await WaitForSeconds(actionTime);
  ExitAction();
}

}  // namespace dogsim
