#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace dogsim {

AudioSource::Playing AudioSource::start(std::shared_ptr<AudioClip> sound, float volumeScale) const {
  return {Engine::current().module<AudioSystem>().nextVoiceId(), std::move(sound), 0.0, volumeScale};
}

void AudioSource::play() {
  startPending_ = false;
  if (!clip) {
    if (!warnedNoClip_) Log::warning("AudioSource " + name() + ": play without a clip");
    warnedNoClip_ = true;
    return;
  }
  paused_ = false;
  main_ = start(clip, 1.0f);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::warning("AudioSource " + name() + ": one-shot without a clip");
    return;
  }
  if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
  oneShots_.push_back(start(std::move(oneShot), std::max(volumeScale, 0.0f)));
}

void AudioSource::stop() {
  startPending_ = false;
  paused_ = false;
  main_.reset();
  oneShots_.clear();
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (main_.has_value() || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->position) : 0.0f; }

void AudioSource::setTime(float seconds) {
  if (!main_ || !std::isfinite(seconds)) return;
  main_->position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_->clip->length()));
}

float AudioSource::effectivePitch() const {
  const float own = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
  return outputAudioMixerGroup ? own * outputAudioMixerGroup->effectivePitch() : own;
}

bool AudioSource::advancePlaying(Playing& playing, double seconds, bool looping) {
  const double length = playing.clip->length();
  playing.position += seconds;
  if (playing.position < length) return true;
  if (!looping || length <= 0.0) return false;
  playing.position = std::fmod(playing.position, length);
  return true;
}

void AudioSource::advance(float realSeconds) {
  if (paused_ || !(realSeconds > 0.0f)) return;
  // Reversed sounds keep the same time; only the rate matters to when they end.
  const double seconds = static_cast<double>(realSeconds) * std::fabs(effectivePitch());
  if (main_ && !advancePlaying(*main_, seconds, loop)) main_.reset();
  std::erase_if(oneShots_, [&](Playing& p) { return !advancePlaying(p, seconds, false); });
}

float AudioSource::distanceGain(Vector3 listener) const {
  const float nearest = std::max(minDistance, 0.01f);
  const float furthest = std::max(maxDistance, nearest);
  const float distance = std::clamp(Vector3::distance(transform().position(), listener), nearest, furthest);
  return nearest / distance;
}

void AudioSource::collectVoices(std::vector<AudioVoice>& out, const std::optional<Vector3>& listener,
                                Vector3 listenerRight, float masterVolume) const {
  if (paused_) return;
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * masterVolume;
  if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->effectiveGain();
  float pan = 0.0f;
  if (listener && blend > 0.0f) {
    gain *= (1.0f - blend) + blend * distanceGain(*listener);
    const Vector3 toSource = (transform().position() - *listener).normalized();
    pan = blend * std::clamp(Vector3::dot(toSource, listenerRight), -1.0f, 1.0f);
  }
  const float rate = effectivePitch();
  if (main_) out.push_back({main_->id, main_->clip, main_->position, gain, rate, pan, loop});
  for (const Playing& p : oneShots_) {
    out.push_back({p.id, p.clip, p.position, gain * p.volumeScale, rate, pan, false});
  }
}

void AudioSource::startIfPending() {
  if (!startPending_) return;
  startPending_ = false;
  if (playOnAwake && clip) play();
}

void AudioSource::OnEnable() {
  Engine::current().module<AudioSystem>().addSource(*this);
  startPending_ = true;
}

void AudioSource::OnDisable() {
  if (auto* audio = Engine::current().findModule<AudioSystem>()) audio->removeSource(*this);
  stop();
}

}  // namespace dogsim
