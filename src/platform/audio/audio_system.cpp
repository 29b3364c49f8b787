#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace dogsim {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), output_(std::make_unique<SilentAudioOutput>()) {}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
  output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

void AudioSystem::addSource(AudioSource& source) {
  removeSource(source);
  sources_.emplace_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
  std::erase_if(sources_,
                [&](const Ref<AudioSource>& s) { return s.get() == nullptr || s.get() == &source; });
}

void AudioSystem::addListener(AudioListener& listener) {
  removeListener(listener);
  listeners_.emplace_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
  std::erase_if(listeners_,
                [&](const Ref<AudioListener>& l) { return l.get() == nullptr || l.get() == &listener; });
}

AudioListener* AudioSystem::listener() const {
  for (const auto& ref : listeners_) {
    if (AudioListener* l = ref.get(); l != nullptr && l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioSystem::collectLiveSources(std::vector<AudioSource*>& out) const {
  out.clear();
  for (const auto& ref : sources_) {
    if (AudioSource* s = ref.get(); s != nullptr && s->isActiveAndEnabled()) out.push_back(s);
  }
}

void AudioSystem::frameBegin() {
  const float seconds = engine_.time().unscaledDeltaTime;
  // A copy, since a source may come or go as it advances; both lists keep
  // their storage from frame to frame.
  collectLiveSources(frameSources_);
  for (AudioSource* s : frameSources_) {
    s->startIfPending();
    if (!paused_) s->advance(seconds);
  }
  collectVoices(frameVoices_);
  output_->mix(frameVoices_, paused_ ? 0.0f : seconds);
}

std::vector<AudioVoice> AudioSystem::voices() const {
  std::vector<AudioVoice> out;
  collectVoices(out);
  return out;
}

void AudioSystem::collectVoices(std::vector<AudioVoice>& out) const {
  out.clear();
  if (paused_) return;
  std::optional<Vector3> ears;
  Vector3 right = Vector3::right();
  if (const AudioListener* l = listener()) {
    ears = l->transform().position();
    right = l->transform().right();
  }
  for (const auto& ref : sources_) {
    const AudioSource* s = ref.get();
    if (s != nullptr && s->isActiveAndEnabled()) s->collectVoices(out, ears, right, masterVolume_);
  }
}

}  // namespace dogsim
