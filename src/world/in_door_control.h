#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Animator;
class ScenePitchingMachineAction;

/// An indoor action spot (eat, sleep, tennis, pitching machine): when the
/// dog walks up, the HUD shows the button of `ActionName`; the button does
/// its care effect and then starts the spot's action for `actionTime`.
class InDoorControl : public Behaviour {
 public:
  bool IsPlay = false;
  /// "Eat", "Sleep", "Tennis" or "PitchMachine".
  std::string ActionName;
  /// Told "Play" when the action starts, optional.
  Ref<Animator> AniSet;
  float actionTime = 4.0f;
  /// Pitches a ball when the action starts, optional.
  Ref<ScenePitchingMachineAction> PitchingMachine;
  /// Keep the on-screen movement controls during the action.
  bool canControl = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Starts the action; refused while one plays, so a second press can
  /// neither restart it nor count a second care action.
  void StartAction();
  void ExitAction();
  /// Only ends the playing state (scene wiring).
  void ExitAction1();

 private:
  Routine ExitActionLater();
};

}  // namespace dogsim
