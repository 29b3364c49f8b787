/*
 * Synthesises the item sounds as mono clips and registers them under their resource paths. Each
 * sound is a function of time and frame number, built from sine tones, repeatable noise and
 * exponential fades, and add samples it at kRate. The lengths given to add also appear inside some
 * formulas as fade times, so the two have to change together.
 */
#include "content/items/item_sounds.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/resources.h"

namespace dogsim::item_sounds {
namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

float seconds(int frame) { return static_cast<float>(frame) / static_cast<float>(kRate); }

/// Noise in -1..1 that is the same for the same frame on every run.
float noise(int frame) {
  // Unsigned arithmetic wraps, so the mixing is well defined. The low 16 bits are then scaled: 0
  // gives -1 and 65535 gives 1.
  auto x = static_cast<std::uint32_t>(frame) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xFFFF) / 32767.5f - 1.0f;
}

float tone(float hertz, float time) { return std::sin(kTau * hertz * time); }

float decay(float time, float perSecond) { return std::exp(-time * perSecond); }

void add(Resources& resources, const char* path, float length, const std::function<float(float, int)>& wave) {
  // The inner lambda holds wave by reference, so sampling has to finish before add returns.
  resources.add<AudioClip>(path, AudioClip::generate(path, length, 1, kRate, [&wave](int frame) {
                             return wave(seconds(frame), frame);
                           }));
}

}  // namespace

void registerItemSounds(Resources& resources) {
  add(resources, kChime, 0.45f, [](float t, int) {
    const float second = t > 0.12f ? tone(1318.5f, t) : 0.0f;
    return 0.3f * decay(t, 6.0f) * (tone(987.8f, t) + second);
  });
  add(resources, kHit, 0.15f,
      [](float t, int f) { return 0.6f * decay(t, 40.0f) * (noise(f) + tone(420.0f, t)); });
  add(resources, kDrop, 0.25f,
      [](float t, int f) { return 0.7f * decay(t, 18.0f) * (tone(85.0f, t) + 0.3f * noise(f)); });
  // Whole periods of every tone, so the loop joins without a click.
  add(resources, kRoll, 0.5f, [](float t, int f) {
    // Dividing the frame by 8 holds each noise value for 8 frames, which turns hiss into a duller
    // rumble.
    return 0.25f * (tone(40.0f, t) * (0.6f + 0.4f * tone(12.0f, t)) + 0.25f * noise(f / 8));
  });
  add(resources, kPitch, 0.35f, [](float t, int f) {
    return 0.6f * decay(t, 25.0f) * tone(110.0f, t) + 0.25f * decay(t, 6.0f) * noise(f);
  });
  add(resources, kCreak, 0.6f, [](float t, int) {
    // The fraction of hertz * t, stretched to -1..1, makes a sawtooth. The fade reaches zero at
    // 0.6 s, the clip's length.
    const float hertz = 180.0f + 60.0f * std::sin(kTau * 3.0f * t);
    return 0.2f * (1.0f - t / 0.6f) * (std::fmod(hertz * t, 1.0f) * 2.0f - 1.0f);
  });
  add(resources, kFlaps, 0.8f, [](float t, int f) {
    // beat runs from 0 to 1 eleven times a second, restarting the noise burst at each flap.
    const float beat = std::fmod(t * 11.0f, 1.0f);
    return 0.5f * decay(beat, 14.0f) * noise(f) * (1.0f - t / 0.8f);
  });
  add(resources, kWater, 1.0f, [](float t, int f) {
    // The 4 Hz swell completes four periods in the 1 s clip, so its loudness matches where the
    // loop joins.
    return 0.18f * (noise(f) * 0.7f + noise(f / 3) * 0.3f) * (0.85f + 0.15f * tone(4.0f, t));
  });
  add(resources, kWhoosh, 0.8f, [](float t, int f) {
    // The half sine is silent at both ends and loudest at 0.4 s. Because the frequency is
    // multiplied by t again, the heard pitch is 220 + 600t, rising from 220 to 700 Hz.
    return 0.4f * std::sin(3.14159265f * t / 0.8f) *
           (noise(f / 2) * 0.6f + 0.4f * tone(220.0f + 300.0f * t, t));
  });
}

}  // namespace dogsim::item_sounds
