#include "content/puzzle/puzzle_sounds.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace dogsim {
namespace {

constexpr int kRate = 22050;

struct Strike {
  float hz;
  float at;
};

/// Bell-like strikes: a tone with two fainter overtones, dying away over
/// `ring` seconds.
std::shared_ptr<AudioClip> Bells(const std::string& name, std::vector<Strike> strikes, float ring,
                                 float gain) {
  const float seconds = strikes.back().at + ring;
  return AudioClip::generate(name, seconds, 1, kRate, [strikes = std::move(strikes), ring, gain](int frame) {
    const float t = static_cast<float>(frame) / kRate;
    float sample = 0.0f;
    for (const Strike& s : strikes) {
      const float local = t - s.at;
      if (local < 0.0f || local > ring) continue;
      const float phase = 2.0f * std::numbers::pi_v<float> * s.hz * local;
      const float tone = std::sin(phase) + 0.4f * std::sin(2.0f * phase) + 0.15f * std::sin(3.0f * phase);
      sample += tone * std::min(local / 0.005f, 1.0f) * std::exp(-5.0f * local / ring);
    }
    return sample * gain;
  });
}

}  // namespace

std::shared_ptr<AudioClip> puzzleClickClip() { return Bells("PuzzleClick", {{1200.0f, 0.0f}}, 0.06f, 0.3f); }

std::shared_ptr<AudioClip> puzzleSwapClip() {
  return Bells("PuzzleSwap", {{440.0f, 0.0f}, {660.0f, 0.05f}}, 0.15f, 0.3f);
}

std::shared_ptr<AudioClip> puzzleVictoryClip() {
  return Bells("PuzzleVictory",
               {{523.0f, 0.0f}, {659.0f, 0.14f}, {784.0f, 0.28f}, {1047.0f, 0.42f}, {1319.0f, 0.6f}}, 0.6f,
               0.3f);
}

std::shared_ptr<AudioClip> puzzleMusic() {
  static constexpr float kBeat = 0.6f;
  const float melody[] = {523, 659, 784, 659, 698, 587, 494, 587, 523, 440, 392, 440, 494, 587, 523, 392};
  std::vector<Strike> strikes;
  float at = 0.0f;
  for (float hz : melody) {
    strikes.push_back({hz, at});
    at += kBeat;
  }
  // The last strike rings on into the loop's first beat.
  return Bells("PuzzleMusic", std::move(strikes), kBeat, 0.12f);
}

}  // namespace dogsim
