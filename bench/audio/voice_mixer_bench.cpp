#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mix_voice.h"
#include "platform/audio/voice_mixer.h"

namespace dogsim {
namespace {

constexpr int kDeviceRate = 48000;
constexpr int kBufferFrames = 1024;

// A busy outdoor scene: music, ambience and effects, each at its own pitch;
// one device buffer (about 21 ms of sound) must mix in a small share of that.
std::vector<AudioVoice> busyScene(int count) {
  auto clip = AudioClip::generate("hum", 2.0f, 2, 44100,
                                  [](int f) { return std::sin(0.05f * static_cast<float>(f)) * 0.2f; });
  std::vector<AudioVoice> voices;
  for (int i = 0; i < count; ++i) {
    AudioVoice voice;
    voice.id = static_cast<std::uint64_t>(i + 1);
    voice.clip = clip;
    voice.position = 0.01 * i;
    voice.gain = 0.5f;
    voice.pitch = 0.8f + 0.02f * static_cast<float>(i % 20);
    voice.pan = static_cast<float>(i % 5) * 0.4f - 0.8f;
    voice.loop = true;
    voices.push_back(voice);
  }
  return voices;
}

void BM_MixOneDeviceBuffer(benchmark::State& state) {
  const std::vector<MixVoice> voices = MixVoice::fromVoices(busyScene(static_cast<int>(state.range(0))));
  VoiceMixer mixer(kDeviceRate, 2);
  std::vector<float> out(kBufferFrames * 2);
  for (auto _ : state) {
    mixer.setVoices(voices);
    mixer.render(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_MixOneDeviceBuffer)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dogsim
