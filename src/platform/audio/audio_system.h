#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_voice.h"
#include "platform/engine/engine_module.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioListener;
class AudioSource;
class Engine;

/// The sound of a run. At the start of each frame it moves every playing
/// sound on by the real time that passed, ends the clips that played out,
/// and hands the output what is heard now. Headless runs use a silent
/// output, so the timing is the same with or without a sound device.
class AudioSystem final : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine);

  int order() const override { return -900; }
  void frameBegin() override;

  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  /// The first active, enabled listener, or null.
  AudioListener* listener() const;

  /// Everything heard now, for an output.
  std::vector<AudioVoice> voices() const;
  std::uint64_t nextVoiceId() { return ++lastVoiceId_; }

  float masterVolume() const { return masterVolume_; }
  /// Clamped to 0..1.
  void setMasterVolume(float volume);
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  AudioOutput& output() { return *output_; }
  void setOutput(std::unique_ptr<AudioOutput> output);

 private:
  void collectLiveSources(std::vector<AudioSource*>& out) const;
  void collectVoices(std::vector<AudioVoice>& out) const;

  Engine& engine_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<AudioSource*> frameSources_;
  std::vector<AudioVoice> frameVoices_;
  std::unique_ptr<AudioOutput> output_;
  std::uint64_t lastVoiceId_ = 0;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace dogsim
