/*
 * Synthesises the cars' impact sounds sample by sample and keeps them as assets, to be looked up
 * by path. Each clip sums a few decaying tones and hashed noise, and a final factor brings the sum
 * down. Registration must come before the lookups, which leave out what they cannot find.
 */
#include "content/cars/car_sounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/resources.h"

namespace dogsim::car_sounds {
namespace {

constexpr int kRate = 22050;
constexpr const char* kHitPaths[] = {"Sounds/Car/Hit1", "Sounds/Car/Hit2"};
constexpr const char* kBreakPath = "Sounds/Car/Break";

/// The same noise on every run: a hash of the sample's index, in -1..1.
float Noise(int frame, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so the hash is the same on each platform. Different
  // seeds give unrelated noise for the same frame.
  std::uint32_t x = static_cast<std::uint32_t>(frame) * 747796405u + seed * 2891336453u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  // Keeps the low 16 bits: 0 maps to -1 and 65535 to 1.
  return static_cast<float>(x & 0xFFFFu) / 32767.5f - 1.0f;
}

/// A dull knock: a low tone and a noise burst that die away fast, and a ring of the panel.
std::shared_ptr<AudioClip> Thud(const std::string& name, float hz, std::uint32_t seed) {
  return AudioClip::generate(name, 0.45f, 1, kRate, [hz, seed](int frame) {
    const float t = static_cast<float>(frame) / kRate;
    const float knock = std::sin(2.0f * std::numbers::pi_v<float> * hz * t) * std::exp(-14.0f * t);
    const float ring =
        std::sin(2.0f * std::numbers::pi_v<float> * hz * 4.3f * t) * std::exp(-9.0f * t) * 0.25f;
    // The noise dies fastest, to about 2% after 0.1 seconds, and so is heard only as the strike;
    // the tones carry the rest.
    return (knock + ring + Noise(frame, seed) * std::exp(-40.0f * t) * 0.6f) * 0.6f;
  });
}

/// A bang, then rattling glass: noise with a falling rumble and bright clinks.
std::shared_ptr<AudioClip> Crash(const std::string& name, std::uint32_t seed) {
  return AudioClip::generate(name, 1.4f, 1, kRate, [seed](int frame) {
    const float t = static_cast<float>(frame) / kRate;
    // The pitch heard is the slope of the phase, 70 - 50t: it falls from 70 Hz to 0 just as the
    // clip ends at 1.4 seconds. A longer clip would make it rise again.
    const float rumble =
        std::sin(2.0f * std::numbers::pi_v<float> * (70.0f - 25.0f * t) * t) * std::exp(-3.0f * t);
    const float bang = Noise(frame, seed) * std::exp(-6.0f * t);
    // Dividing the frame by 900 holds each noise value for about 41 ms, and negative values are
    // cut to silence, which breaks the tone into separate clinks of varying loudness.
    const float clinks = std::sin(2.0f * std::numbers::pi_v<float> * 3100.0f * t) *
                         std::max(0.0f, Noise(frame / 900, seed + 1u)) * std::exp(-2.5f * t) * 0.3f;
    return (rumble * 0.6f + bang * 0.5f + clinks) * 0.7f;
  });
}

}  // namespace

void registerCarSounds(Resources& resources) {
  resources.add<AudioClip>(kHitPaths[0], Thud("CarHit1", 95.0f, 11u));
  resources.add<AudioClip>(kHitPaths[1], Thud("CarHit2", 120.0f, 23u));
  resources.add<AudioClip>(kBreakPath, Crash("CarBreak", 37u));
}

// Missing clips are skipped, so the list can be shorter than the paths, or empty, but holds no
// null.
std::vector<std::shared_ptr<AudioClip>> hitClips() {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const char* path : kHitPaths) {
    if (auto clip = Resources::LoadAsset<AudioClip>(path)) clips.push_back(std::move(clip));
  }
  return clips;
}

std::vector<std::shared_ptr<AudioClip>> breakClips() {
  auto clip = Resources::LoadAsset<AudioClip>(kBreakPath);
  return clip ? std::vector<std::shared_ptr<AudioClip>>{clip} : std::vector<std::shared_ptr<AudioClip>>{};
}

}  // namespace dogsim::car_sounds
