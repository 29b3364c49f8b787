/*
 * Turns paw contacts into step reports: Awake links the paw to a StepsManager and prepares its
 * sound source, and each accepted contact starts the wait before EnterStep is called.
 */
#include "dog/step_trigger.h"

#include "dog/steps_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/time.h"

namespace dogsim {

void StepTrigger::Awake() {
  _StepsManager = getComponentInParent<StepsManager>();
  StepsManager* manager = _StepsManager.get();
  if (manager == nullptr) {
    Object::Destroy(&gameObject());
    return;
  }
  if (!manager->Active) {
    gameObject().setActive(false);
    return;
  }
  AudioSource* audio = getComponent<AudioSource>();
  if (audio == nullptr) {
    audio = gameObject().addComponent<AudioSource>();
    audio->playOnAwake = false;
  }
  audio->spatialBlend = 1.0f;
  audio->volume = manager->StepsVolume;
  StepAudio = audio;
}

// A step at 5.0 s with a wait of 0.2 blocks contacts until 5.2 s.
bool StepTrigger::waitrack() const { return Time::time() < nextStepTime_; }

void StepTrigger::OnTriggerEnter(Collider&) {
  StepsManager* manager = _StepsManager.get();
  if (waitrack() || manager == nullptr) return;
  nextStepTime_ = Time::time() + WaitNextStep;
  manager->EnterStep(*this);
  // Set after EnterStep, which leaves a footprint only while the flag is still false.
  hastrack = true;
}

void StepTrigger::OnTriggerExit(Collider&) { hastrack = false; }

}  // namespace dogsim
