#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace dogsim {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)) {
  if (lengthSamples < 0 || channels < 1 || frequency < 1) {
    Log::warning("AudioClip " + name_ +
                 ": length, channels and frequency must be positive; an empty clip is used");
    return;
  }
  lengthSamples_ = lengthSamples;
  channels_ = channels;
  frequency_ = frequency;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  const int safeChannels = std::max(channels, 1);
  const int frames = static_cast<int>(samples.size()) / safeChannels;
  auto clip = std::make_shared<AudioClip>(std::move(name), frames, channels, frequency);
  if (clip->samples() == frames && frames > 0) {
    samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(safeChannels));
    clip->data_ = std::make_shared<const std::vector<float>>(std::move(samples));
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::generate(std::string name, float seconds, int channels, int frequency,
                                               const std::function<float(int frame)>& generator) {
  const int frames =
      seconds > 0.0f && frequency > 0 ? static_cast<int>(seconds * static_cast<float>(frequency)) : 0;
  const int safeChannels = std::max(channels, 1);
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(safeChannels));
  for (int f = 0; f < frames; ++f) {
    const float v = std::clamp(generator(f), -1.0f, 1.0f);
    for (int c = 0; c < safeChannels; ++c) samples.push_back(v);
  }
  return fromSamples(std::move(name), std::move(samples), channels, frequency);
}

const std::vector<float>& AudioClip::data() const {
  static const std::vector<float> kNone;
  return data_ ? *data_ : kNone;
}

float AudioClip::length() const {
  return frequency_ > 0 ? static_cast<float>(lengthSamples_) / static_cast<float>(frequency_) : 0.0f;
}

bool AudioClip::setData(const std::vector<float>& samples, int offsetFrames) {
  const std::size_t total = static_cast<std::size_t>(lengthSamples_) * static_cast<std::size_t>(channels_);
  const std::size_t start =
      static_cast<std::size_t>(std::max(offsetFrames, 0)) * static_cast<std::size_t>(channels_);
  if (offsetFrames < 0 || start >= total) {
    Log::warning("AudioClip " + name_ + ": sample offset " + std::to_string(offsetFrames) +
                 " is outside the clip");
    return false;
  }
  // Written into a copy, so whoever still holds the old samples keeps them whole.
  auto updated = data_ ? std::make_shared<std::vector<float>>(*data_)
                       : std::make_shared<std::vector<float>>(total, 0.0f);
  const std::size_t count = std::min(samples.size(), total - start);
  if (count < samples.size()) {
    Log::warning("AudioClip " + name_ + ": samples past the clip's end were dropped");
  }
  std::copy_n(samples.begin(), count, updated->begin() + static_cast<std::ptrdiff_t>(start));
  data_ = std::move(updated);
  return count > 0;
}

}  // namespace dogsim
