#include "platform/audio/voice_mixer.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr int kRate = 1000;

std::shared_ptr<AudioClip> constantClip(float value, float seconds, int channels = 1) {
  return AudioClip::generate("constant", seconds, channels, kRate, [value](int) { return value; });
}

AudioVoice voiceOf(std::shared_ptr<AudioClip> clip, std::uint64_t id = 1) {
  AudioVoice voice;
  voice.id = id;
  voice.clip = std::move(clip);
  return voice;
}

// What the sound output does with a frame's voices.
void update(VoiceMixer& mixer, const std::vector<AudioVoice>& voices) {
  mixer.setVoices(MixVoice::fromVoices(voices));
}

// A mono clip at kRate whose sample frame i holds i / 1000, so every output
// value tells which frame of the clip was read.
std::shared_ptr<AudioClip> rampClip(int frames, int frequency = kRate) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
  return AudioClip::fromSamples("ramp", std::move(samples), 1, frequency);
}

AudioVoice playing(std::shared_ptr<AudioClip> clip, float gain = 1.0f, float pitch = 1.0f,
                   bool loop = false) {
  AudioVoice voice = voiceOf(std::move(clip));
  voice.gain = gain;
  voice.pitch = pitch;
  voice.loop = loop;
  return voice;
}

// Left channel of `frames` stereo frames of the mixer's output.
std::vector<float> renderLeft(VoiceMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.render(out.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<std::size_t>(i) * 2]);
  return left;
}

std::vector<float> mixOnce(const AudioVoice& voice, int frames) {
  VoiceMixer mixer(kRate);
  update(mixer, {voice});
  return renderLeft(mixer, frames);
}

/// Renders `frames` stereo frames after the gain ramp of a first update has passed.
std::vector<float> settled(VoiceMixer& mixer, const std::vector<AudioVoice>& voices, int frames) {
  update(mixer, voices);
  std::vector<float> warm(2);
  mixer.render(warm.data(), 1);
  update(mixer, voices);
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  mixer.render(out.data(), frames);
  return out;
}

TEST(VoiceMixerTest, GainAndPanShapeEachChannel) {
  const struct {
    float gain;
    float pan;
    float left;
    float right;
  } cases[] = {
      {1.0f, 0.0f, 0.5f, 0.5f},  {0.5f, 0.0f, 0.25f, 0.25f}, {1.0f, -1.0f, 0.5f, 0.0f},
      {1.0f, 0.5f, 0.25f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    VoiceMixer mixer(kRate);
    AudioVoice voice = voiceOf(constantClip(0.5f, 1.0f));
    voice.gain = c.gain;
    voice.pan = c.pan;
    const std::vector<float> out = settled(mixer, {voice}, 10);
    EXPECT_NEAR(out[10], c.left, 1e-4f) << c.gain << " " << c.pan;
    EXPECT_NEAR(out[11], c.right, 1e-4f) << c.gain << " " << c.pan;
  }
}

TEST(VoiceMixerTest, PitchPlaysFasterAndAClipWithoutLoopEnds) {
  VoiceMixer mixer(kRate);
  AudioVoice voice = voiceOf(constantClip(0.5f, 0.1f));  // 100 frames
  voice.pitch = 2.0f;
  const std::vector<float> out = settled(mixer, {voice}, 80);
  EXPECT_GT(out[2 * 40], 0.4f);
  EXPECT_FLOAT_EQ(out[2 * 60], 0.0f) << "the clip ran out after 50 frames at double speed";
}

TEST(VoiceMixerTest, VoicesAddUpAndAreClampedToFullScale) {
  VoiceMixer mixer(kRate);
  const std::vector<float> out =
      settled(mixer,
              {voiceOf(constantClip(0.5f, 1.0f), 1), voiceOf(constantClip(0.4f, 1.0f), 2),
               voiceOf(constantClip(0.6f, 1.0f), 3)},
              4);
  EXPECT_FLOAT_EQ(out[2], 1.0f);
}

TEST(VoiceMixerTest, StereoClipsKeepTheirChannels) {
  VoiceMixer mixer(kRate);
  auto clip =
      AudioClip::fromSamples("stereo", {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f}, 2, kRate);
  const std::vector<float> out = settled(mixer, {voiceOf(clip)}, 2);
  EXPECT_NEAR(out[0], 0.2f, 1e-4f);
  EXPECT_NEAR(out[1], -0.4f, 1e-4f);
}

TEST(VoiceMixerTest, GoesSilentWhenTheGameStopsUpdating) {
  VoiceMixer mixer(kRate);
  AudioVoice voice = voiceOf(constantClip(0.5f, 10.0f));
  voice.loop = true;
  update(mixer, {voice});
  std::vector<float> out(2 * 200);
  mixer.render(out.data(), 200);
  mixer.render(out.data(), 200);
  EXPECT_GT(out[2 * 199], 0.4f) << "0.2 s without an update still plays";
  mixer.render(out.data(), 200);
  EXPECT_FLOAT_EQ(out[2 * 199], 0.0f) << "0.4 s without an update is silent";
}

TEST(VoiceMixerTest, AVoiceFollowsTheGameOnlyWhenItDriftsFar) {
  VoiceMixer mixer(kRate);
  std::vector<float> ramp;
  for (int i = 0; i < 2000; ++i) ramp.push_back(static_cast<float>(i) / 2000.0f);
  auto clip = AudioClip::fromSamples("ramp", ramp, 1, kRate);
  AudioVoice voice = voiceOf(clip);
  voice.position = 0.5;
  std::vector<float> out = settled(mixer, {voice}, 100);
  EXPECT_NEAR(out[0], 0.25f, 0.002f);
  // The device has played on to 0.601 s; a game frame that says 0.65 s is
  // only uneven timing, not a jump.
  voice.position = 0.65;
  update(mixer, {voice});
  mixer.render(out.data(), 1);
  EXPECT_NEAR(out[0], 0.3005f, 0.002f);
  voice.position = 1.5;  // a seek
  update(mixer, {voice});
  mixer.render(out.data(), 1);
  EXPECT_NEAR(out[0], 0.75f, 0.002f);
}

TEST(VoiceMixerTest, PitchAndClipRateChangeHowFastTheClipIsRead) {
  struct Case {
    float pitch;
    int clipRate;
    float valueAtFrame10;
  };
  const Case cases[] = {
      {1.0f, kRate, 0.010f},      {2.0f, kRate, 0.020f},
      {0.5f, kRate, 0.005f},      {1.0f, kRate / 2, 0.005f},  // a slower clip is stretched to the device rate
      {1.5f, kRate / 2, 0.0075f},                             // halfway between two clip frames is blended
      {-1.0f, kRate, 0.089f},                                 // reversed: from the end backwards
  };
  for (const Case& c : cases) {
    const std::vector<float> left = mixOnce(playing(rampClip(100, c.clipRate), 1.0f, c.pitch), 20);
    EXPECT_NEAR(left[10], c.valueAtFrame10, 1e-5f) << c.pitch << " at " << c.clipRate;
  }
}

TEST(VoiceMixerTest, ALoopStartsOverAndAOneShotEnds) {
  const std::vector<float> looped = mixOnce(playing(rampClip(10), 1.0f, 1.0f, true), 25);
  const std::vector<float> once = mixOnce(playing(rampClip(10), 1.0f, 1.0f, false), 25);
  for (int i = 0; i < 25; ++i) {
    EXPECT_NEAR(looped[static_cast<std::size_t>(i)], static_cast<float>(i % 10) / 1000.0f, 1e-6f) << i;
    EXPECT_FLOAT_EQ(once[static_cast<std::size_t>(i)], i < 10 ? static_cast<float>(i) / 1000.0f : 0.0f) << i;
  }
}

TEST(VoiceMixerTest, AMutedVoiceIsSilentButKeepsItsPlace) {
  VoiceMixer mixer(kRate);
  AudioVoice voice = playing(rampClip(500), 0.0f);
  update(mixer, {voice});
  for (float v : renderLeft(mixer, 100)) EXPECT_EQ(v, 0.0f);
  voice.gain = 1.0f;
  voice.position = 0.1;
  update(mixer, {voice});
  const std::vector<float> left = renderLeft(mixer, 20);
  // The unmute fades in over a few milliseconds, then plays on from frame 100.
  EXPECT_LT(left[0], 0.100f);
  EXPECT_NEAR(left[10], 0.110f, 1e-6f);
}

TEST(VoiceMixerTest, AStoppedVoiceFadesOutAndIsForgotten) {
  VoiceMixer mixer(kRate);
  update(mixer, {playing(rampClip(900))});
  renderLeft(mixer, 200);
  mixer.setVoices({});
  const std::vector<float> left = renderLeft(mixer, 20);
  EXPECT_GT(left[0], 0.0f);
  EXPECT_EQ(left[19], 0.0f);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(VoiceMixerTest, AVoiceWithUnusableNumbersDoesNotSpoilTheMix) {
  VoiceMixer mixer(kRate, 1);
  auto clip = AudioClip::fromSamples("steady", std::vector<float>(100, 0.6f), 1, kRate);
  AudioVoice broken = playing(clip, std::nanf(""), std::nanf(""));
  broken.id = 2;
  broken.pan = std::nanf("");
  update(mixer, {playing(clip), broken});
  std::vector<float> out(10);
  mixer.render(out.data(), 10);
  EXPECT_FLOAT_EQ(out[5], 0.6f);
}

TEST(VoiceMixerTest, SamplesThatAreNotNumbersNeverReachTheDevice) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kHuge = std::numeric_limits<float>::max();
  const struct {
    const char* name;
    float broken;
    float other;
    float gain;
    float expected;
  } cases[] = {
      {"not a number", std::nanf(""), 0.3f, 1.0f, 0.3f},
      {"infinity", kInf, 0.3f, 1.0f, 0.3f},
      {"minus infinity", -kInf, 0.3f, 1.0f, 0.3f},
      // Each too loud for a float, beside its mirror: the sum is no number.
      {"overflowing sum", kHuge, -kHuge, 10.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceMixer mixer(kRate, 1);
    // Straight from samples: a generated clip would clamp them.
    AudioVoice broken =
        playing(AudioClip::fromSamples("broken", std::vector<float>(100, c.broken), 1, kRate), c.gain);
    AudioVoice other =
        playing(AudioClip::fromSamples("other", std::vector<float>(100, c.other), 1, kRate), c.gain);
    other.id = 2;
    update(mixer, {broken, other});
    std::vector<float> out(10);
    mixer.render(out.data(), 10);
    for (float sample : out) ASSERT_FALSE(std::isnan(sample));
    EXPECT_FLOAT_EQ(out[5], c.expected);
  }
}

// Hands the mixer exactly what the audio system gives its output.
class MixingOutput final : public AudioOutput {
 public:
  VoiceMixer mixer{kRate, 2};
  void mix(const std::vector<AudioVoice>& voices, float /*realSeconds*/) override {
    mixer.setVoices(MixVoice::fromVoices(voices));
  }
};

TEST(VoiceMixerTest, SourceVolumeMuteAndMixerParametersReachTheMix) {
  test::TestEngine t;
  auto& system = t.engine().module<AudioSystem>();
  auto output = std::make_unique<MixingOutput>();
  VoiceMixer& mixer = output->mixer;
  system.setOutput(std::move(output));
  AudioMixer audioMixer("Game");
  auto sound = audioMixer.addGroup("Sound");
  audioMixer.exposeParameter("SoundVolume", sound);
  auto* source = GameObject::create("uiSource")->addComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = AudioClip::fromSamples("dc", std::vector<float>(kRate * 2, 0.8f), 1, kRate);
  source->outputAudioMixerGroup = sound;
  source->volume = 0.5f;
  source->loop = true;
  source->play();
  audioMixer.setFloat("SoundVolume", -6.0f);
  t.frames(1);
  const float expected = 0.8f * 0.5f * AudioMixerGroup::decibelsToGain(-6.0f);
  EXPECT_NEAR(renderLeft(mixer, 10)[5], expected, 1e-5f);
  source->mute = true;
  t.frames(1);
  EXPECT_EQ(renderLeft(mixer, 10)[9], 0.0f);
}

}  // namespace
}  // namespace dogsim
