#include "platform/media/sound_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <stb_vorbis.h>

#include "platform/engine/log.h"
#include "platform/media/vorbis_header_check.h"

namespace dogsim {
namespace {

constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{128} * 1024 * 1024;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct WavFormat {
  std::uint16_t format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

bool plausible(int channels, int sampleRate) {
  return channels >= 1 && channels <= SoundDecoder::kMaxChannels &&
         sampleRate >= SoundDecoder::kMinSampleRate && sampleRate <= SoundDecoder::kMaxSampleRate;
}

/// Clamps samples into -1..1 and silences those that are not numbers, which
/// would otherwise spread through every mix they join.
void cleanSamples(std::vector<float>& samples, const char* format) {
  std::size_t silenced = 0;
  for (float& sample : samples) {
    if (std::isfinite(sample)) {
      sample = std::clamp(sample, -1.0f, 1.0f);
      continue;
    }
    sample = 0.0f;
    ++silenced;
  }
  if (silenced > 0) {
    Log::warning(std::string(format) + " decode: " + std::to_string(silenced) +
                 " samples that were not numbers were silenced");
  }
}

struct VorbisCloser {
  void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

/// Decodes every sample, or nothing when the sound runs past the most
/// samples or the longest sound allowed.
std::optional<std::vector<float>> decodeVorbisSamples(stb_vorbis* vorbis, int channels, int sampleRate) {
  const std::size_t longest =
      static_cast<std::size_t>(SoundDecoder::kMaxSeconds * static_cast<float>(sampleRate)) *
      static_cast<std::size_t>(channels);
  const std::size_t maxSamples = std::min(longest, SoundDecoder::kMaxOggSamples);
  std::vector<float> samples;
  std::vector<float> block(4096u * static_cast<std::size_t>(channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, block.data(),
                                                                static_cast<int>(block.size()));
    if (frames <= 0) return samples;
    samples.insert(samples.end(), block.begin(),
                   block.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
    if (samples.size() > maxSamples) return std::nullopt;
  }
}

bool tooLong(std::size_t frames, int sampleRate) {
  return static_cast<double>(frames) / sampleRate > static_cast<double>(SoundDecoder::kMaxSeconds);
}

float readSample(const std::uint8_t* p, const WavFormat& f) {
  if (f.format == kFormatFloat) {
    float v = 0.0f;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  switch (f.bitsPerSample) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(readU16(p))) / 32768.0f;
    case 24: {
      const std::uint32_t top = (static_cast<std::uint32_t>(p[0]) << 8) |
                                (static_cast<std::uint32_t>(p[1]) << 16) |
                                (static_cast<std::uint32_t>(p[2]) << 24);
      return static_cast<float>(static_cast<std::int32_t>(top)) / 2147483648.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(readU32(p))) / 2147483648.0f;
  }
}

bool supported(const WavFormat& f) {
  if (f.format == kFormatFloat) return f.bitsPerSample == 32;
  return f.format == kFormatPcm &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
}

std::optional<SoundData> convertWav(const WavFormat& f, const std::uint8_t* data, std::size_t bytes) {
  const std::size_t sampleBytes = static_cast<std::size_t>(f.bitsPerSample) / 8u;
  const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(f.channels);
  const std::size_t frames = bytes / frameBytes;
  if (frames == 0) {
    Log::warning("WAV decode failed: the sample data holds no whole frame");
    return std::nullopt;
  }
  if (tooLong(frames, f.sampleRate)) {
    Log::warning("WAV decode failed: longer than the longest sound allowed");
    return std::nullopt;
  }
  SoundData sound;
  sound.sampleRate = f.sampleRate;
  sound.channels = f.channels;
  sound.samples.resize(frames * static_cast<std::size_t>(f.channels));
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] = readSample(data + i * sampleBytes, f);
  }
  if (f.format == kFormatFloat) cleanSamples(sound.samples, "WAV");
  return sound;
}

std::optional<WavFormat> parseFormat(const std::uint8_t* p, std::uint32_t size) {
  if (size < 16) return std::nullopt;
  WavFormat f;
  f.format = readU16(p);
  f.channels = readU16(p + 2);
  f.sampleRate = static_cast<int>(readU32(p + 4));
  f.bitsPerSample = readU16(p + 14);
  if (f.format == kFormatExtensible && size >= 26) f.format = readU16(p + 24);
  return f;
}

}  // namespace

std::optional<SoundData> SoundDecoder::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes);
  Log::warning("Sound decode failed: neither WAV nor Ogg Vorbis data");
  return std::nullopt;
}

std::optional<SoundData> SoundDecoder::decodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Log::warning("WAV decode failed: not a RIFF WAVE file");
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = readU32(chunk + 4);
    const std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size <= available) {
      format = parseFormat(chunk + 8, size);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format || !supported(*format) || !plausible(format->channels, format->sampleRate)) {
        Log::warning("WAV decode failed: unsupported or missing format");
        return std::nullopt;
      }
      // A truncated file keeps what it has.
      return convertWav(*format, chunk + 8, std::min<std::size_t>(size, available));
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  Log::warning("WAV decode failed: no sample data");
  return std::nullopt;
}

std::optional<SoundData> SoundDecoder::decodeOgg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxFileBytes) {
    Log::warning("Ogg Vorbis decode failed: the file is too large");
    return std::nullopt;
  }
  if (const std::string problem = VorbisHeaderCheck::findProblem(bytes); !problem.empty()) {
    Log::warning("Ogg Vorbis decode failed: " + problem);
    return std::nullopt;
  }
  // The decoder takes all its memory from here, so no file can make it
  // allocate more; the handle lives inside and is closed first.
  const auto memory = std::make_unique_for_overwrite<char[]>(kVorbisMemoryBytes);
  const stb_vorbis_alloc arena{memory.get(), kVorbisMemoryBytes};
  int error = 0;
  const VorbisHandle vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &arena));
  if (!vorbis) {
    Log::warning(
        error == VORBIS_outofmem
            ? std::string("Ogg Vorbis decode failed: the file asks for more memory than a sound may use")
            : "Ogg Vorbis decode failed: error " + std::to_string(error));
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  SoundData sound;
  sound.sampleRate = static_cast<int>(info.sample_rate);
  sound.channels = info.channels;
  std::optional<std::vector<float>> samples =
      decodeVorbisSamples(vorbis.get(), sound.channels, sound.sampleRate);
  if (!samples) {
    Log::warning("Ogg Vorbis decode failed: longer than the longest sound allowed");
    return std::nullopt;
  }
  if (samples->empty()) {
    Log::warning("Ogg Vorbis decode failed: no samples");
    return std::nullopt;
  }
  sound.samples = std::move(*samples);
  cleanSamples(sound.samples, "Ogg Vorbis");
  return sound;
}

std::optional<SoundData> SoundDecoder::readFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(path, ec);
  if (ec || fileSize > kMaxFileBytes) {
    Log::warning("Sound read failed: cannot open " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<SoundData> sound = decode(bytes);
  if (sound) sound->name = path.stem().string();
  return sound;
}

}  // namespace dogsim
