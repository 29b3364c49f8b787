#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/media/sound_data.h"

namespace dogsim {

/// Decodes sound files: RIFF WAVE (PCM 8, 16, 24, 32 bit and 32-bit float)
/// and Ogg Vorbis. Bad or unsupported data is logged and gives nothing;
/// samples outside -1..1 are clamped and those that are not numbers
/// silenced (logged), so every sound decoded holds only samples in -1..1.
class SoundDecoder {
 public:
  /// Longest sound accepted, so a broken header cannot ask for gigabytes.
  static constexpr float kMaxSeconds = 600.0f;
  /// Most samples (all channels together) one Ogg file may decode to: ten
  /// minutes of 48 kHz stereo. A few bytes of Vorbis can stand for thousands
  /// of samples, so this bounds the work and memory a small file asks for.
  static constexpr std::size_t kMaxOggSamples = std::size_t{600} * 48000 * 2;
  /// All the memory the Vorbis decoder may use for one file, tables and
  /// buffers together; ordinary files need well under a megabyte.
  static constexpr int kVorbisMemoryBytes = 4 * 1024 * 1024;
  static constexpr int kMaxChannels = 8;
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 192000;

  static std::optional<SoundData> decode(std::span<const std::uint8_t> bytes);
  static std::optional<SoundData> decodeWav(std::span<const std::uint8_t> bytes);
  static std::optional<SoundData> decodeOgg(std::span<const std::uint8_t> bytes);
  static std::optional<SoundData> readFile(const std::filesystem::path& path);
};

}  // namespace dogsim
