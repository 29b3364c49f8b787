#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioSource;
class Collider;
class StepsManager;

/// A paw: a small trigger volume that reports a step to the StepsManager
/// among its parents when it touches something, at most once a contact,
/// and then waits `WaitNextStep` seconds of game time before it can report
/// again. The wait is a moment in time, so nothing that stops a routine can
/// leave the paw silent.
class StepTrigger : public Behaviour {
 public:
  Ref<StepsManager> _StepsManager;  // NOLINT(bugprone-reserved-identifier): the game's own name
  /// Seconds between two steps of this paw.
  float WaitNextStep = 0.2f;
  Ref<AudioSource> StepAudio;
  /// A step was taken for the contact under way.
  bool hastrack = false;

  bool HasTrack() const { return hastrack; }
  void HasTrack(bool value) { hastrack = value; }
  /// The paw is waiting before its next step.
  bool waitrack() const;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  double nextStepTime_ = 0.0;
};

}  // namespace dogsim
