#pragma once

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_voice.h"

namespace dogsim::test {

/// An audio output that remembers every clip it was handed to play out
/// loud (gain above 0), so a test can ask what a player would have heard.
class RecordingAudioOutput final : public AudioOutput {
 public:
  void mix(const std::vector<AudioVoice>& voices, float /*realSeconds*/) override {
    for (const AudioVoice& voice : voices) {
      if (voice.gain > 0.0f && !heard(voice.clip.get())) heard_.push_back(voice.clip.get());
    }
  }
  bool heard(const AudioClip* clip) const {
    return std::find(heard_.begin(), heard_.end(), clip) != heard_.end();
  }
  bool heardAnything() const { return !heard_.empty(); }
  void forget() { heard_.clear(); }

 private:
  std::vector<const AudioClip*> heard_;
};

}  // namespace dogsim::test
