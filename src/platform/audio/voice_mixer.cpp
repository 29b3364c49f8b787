#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace dogsim {
namespace {

constexpr int kMaxChannels = 8;
// Below this rate a sound is held still and heard as silence.
constexpr float kStillPitch = 1e-4f;

float stepToward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

// Samples that are not numbers (a clip filled in code) are heard as
// silence, so they cannot spoil the other voices of the mix.
float heard(float sample) { return std::isfinite(sample) ? sample : 0.0f; }

// std::clamp lets NaN through; a device must never get one. Sums too large
// for a float clip like any other loud sum.
float deviceSample(float mixed) { return std::isnan(mixed) ? 0.0f : std::clamp(mixed, -1.0f, 1.0f); }

double wrapped(double seconds, double length) {
  const double rest = std::fmod(seconds, length);
  return rest < 0.0 ? rest + length : rest;
}

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      rampStep_(1.0f / std::max(1.0f, kRampSeconds * static_cast<float>(sampleRate_))) {}

void VoiceMixer::setVoices(const std::vector<MixVoice>& voices) {
  secondsSinceVoices_ = 0.0;
  std::vector<Playing> next;
  next.reserve(voices.size() + playing_.size());
  std::vector<bool> kept(playing_.size(), false);
  for (const MixVoice& voice : voices) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
      return p.voice.id == voice.id && !kept[static_cast<std::size_t>(&p - playing_.data())];
    });
    if (it == playing_.end()) {
      Playing started{voice, 0.0, voice.gain, false, false};
      placeAt(started, voice.position);
      next.push_back(std::move(started));
      continue;
    }
    kept[static_cast<std::size_t>(it - playing_.begin())] = true;
    Playing continued = std::move(*it);
    continued.retiring = false;
    follow(continued, voice);
    next.push_back(std::move(continued));
  }
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    if (kept[i]) continue;
    playing_[i].retiring = true;
    next.push_back(std::move(playing_[i]));
  }
  playing_ = std::move(next);
}

void VoiceMixer::follow(Playing& playing, const MixVoice& voice) const {
  playing.voice = voice;
  const double length = voice.lengthSeconds;
  double gap = playing.elapsed - voice.position;
  if (voice.loop && length > 0.0) gap = std::remainder(gap, length);
  if (std::fabs(gap) > kResyncSeconds) placeAt(playing, voice.position);
}

void VoiceMixer::placeAt(Playing& playing, double seconds) {
  const MixVoice& voice = playing.voice;
  const bool looping = voice.loop && voice.lengthSeconds > 0.0;
  playing.elapsed = looping ? wrapped(seconds, voice.lengthSeconds) : seconds;
  playing.ended = !looping && playing.elapsed >= voice.lengthSeconds;
}

void VoiceMixer::render(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  std::fill(out, out + count, 0.0f);
  if (secondsSinceVoices_ > kStaleSeconds) {
    for (Playing& playing : playing_) playing.retiring = true;
  }
  secondsSinceVoices_ += static_cast<double>(frames) / sampleRate_;
  for (Playing& playing : playing_) mixVoice(playing, out, frames);
  std::erase_if(playing_, [](const Playing& p) { return p.retiring && (p.gain <= 0.0f || p.ended); });
  for (std::size_t i = 0; i < count; ++i) out[i] = deviceSample(out[i]);
}

void VoiceMixer::mixVoice(Playing& playing, float* out, int frames) const {
  const float target = playing.retiring ? 0.0f : playing.voice.gain;
  const bool still = std::fabs(playing.voice.pitch) < kStillPitch;
  for (int i = 0; i < frames && !playing.ended; ++i) {
    playing.gain = stepToward(playing.gain, target, rampStep_);
    if (playing.gain > 0.0f && !still) {
      write(out + static_cast<std::ptrdiff_t>(i) * channels_, read(playing), playing);
    }
    advance(playing);
  }
}

VoiceMixer::Frame VoiceMixer::read(const Playing& playing) const {
  const MixVoice& voice = playing.voice;
  const std::vector<float>& data = *voice.samples;
  const std::size_t channels = static_cast<std::size_t>(voice.channels);
  const std::size_t last = data.size() / channels - 1;
  const double played = playing.elapsed * voice.frequency;
  // A reversed sound starts at the clip's last frame.
  const double from = voice.pitch >= 0.0f ? played : static_cast<double>(last) - played;
  const double at = std::clamp(from, 0.0, static_cast<double>(last));
  const std::size_t first = static_cast<std::size_t>(at);
  const std::size_t second = first < last ? first + 1 : (voice.loop ? 0 : last);
  const float blend = static_cast<float>(at - static_cast<double>(first));
  const auto sample = [&](std::size_t frame, std::size_t channel) {
    return heard(data[frame * channels + std::min(channel, channels - 1)]);
  };
  const auto channel = [&](std::size_t c) {
    return sample(first, c) + (sample(second, c) - sample(first, c)) * blend;
  };
  return {channel(0), channel(1)};
}

void VoiceMixer::advance(Playing& playing) const {
  const MixVoice& voice = playing.voice;
  playing.elapsed += std::fabs(voice.pitch) / static_cast<float>(sampleRate_);
  if (playing.elapsed < voice.lengthSeconds) return;
  if (voice.loop && voice.lengthSeconds > 0.0) {
    playing.elapsed = wrapped(playing.elapsed, voice.lengthSeconds);
  } else {
    playing.ended = true;
  }
}

void VoiceMixer::write(float* frame, Frame sample, const Playing& playing) const {
  const float gain = playing.gain;
  if (channels_ == 1) {
    frame[0] += 0.5f * (sample.left + sample.right) * gain;
    return;
  }
  // A balance control: the far side fades, the near side stays whole.
  const float pan = playing.voice.pan;
  frame[0] += sample.left * gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  frame[1] += sample.right * gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
}

}  // namespace dogsim
