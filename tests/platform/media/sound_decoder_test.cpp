#include "platform/media/sound_decoder.h"

#include <cstring>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace dogsim::test {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

/// A RIFF WAVE file around raw sample bytes.
std::vector<std::uint8_t> wav(std::uint16_t format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size() + 8 + 2));
  putTag(out, "WAVE");
  putTag(out, "LIST");  // an unknown chunk first, to be skipped
  put32(out, 2);
  put16(out, 0);
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, format);
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(out, static_cast<std::uint32_t>(channels * bits / 8));
  put16(out, static_cast<std::uint32_t>(bits));
  putTag(out, "data");
  put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::uint8_t> floatBytes(std::initializer_list<float> values) {
  std::vector<std::uint8_t> out;
  for (float v : values) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

struct WavCase {
  const char* name;
  std::uint16_t format;
  int bits;
  std::vector<std::uint8_t> data;
  std::vector<float> expected;
};

TEST(SoundDecoderTest, WavSampleFormatsDecodeToFloats) {
  TestEngine run;
  const std::vector<WavCase> cases = {
      {"8-bit", 1, 8, {128, 255, 0, 192}, {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
      {"16-bit",
       1,
       16,
       {0x00, 0x00, 0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F},
       {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
      {"24-bit", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
      {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}, {0.5f, -1.0f}},
      {"float", 3, 32, floatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SoundData> sound = SoundDecoder::decode(wav(c.format, 1, 22050, c.bits, c.data));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->channels, 1);
    ASSERT_EQ(sound->samples.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(sound->samples[i], c.expected[i], 1e-4f);
  }
}

TEST(SoundDecoderTest, FloatWavSamplesOutOfRangeAreClampedAndNonNumbersSilenced) {
  TestEngine run;
  const float inf = std::numeric_limits<float>::infinity();
  const std::optional<SoundData> sound =
      SoundDecoder::decode(wav(3, 1, 22050, 32, floatBytes({1.5f, -7.0f, std::nanf(""), inf, -inf, 0.5f})));
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->samples, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_TRUE(run.log().contains("WAV decode: 3 samples that were not numbers were silenced"));
}

TEST(SoundDecoderTest, StereoWavKeepsFramesInterleaved) {
  TestEngine run;
  const auto sound =
      SoundDecoder::decode(wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0xE0}));
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->frameCount(), 2u);
  EXPECT_NEAR(sound->samples[1], -0.5f, 1e-4f);
  EXPECT_NEAR(sound->lengthSeconds(), 2.0f / 44100.0f, 1e-7f);
}

TEST(SoundDecoderTest, BadSoundDataIsRefusedWithALogLine) {
  TestEngine run;
  std::vector<std::uint8_t> truncatedHeader = wav(1, 1, 22050, 16, {0, 0});
  truncatedHeader.resize(20);
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"truncated header", truncatedHeader},
      {"compressed wav", wav(2, 1, 22050, 4, {1, 2, 3, 4})},
      {"absurd channels", wav(1, 40, 22050, 16, {0, 0})},
      {"absurd rate", wav(1, 1, 5, 16, {0, 0})},
      {"broken ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no sample data", wav(1, 1, 22050, 16, {})},
      {"less than one frame", wav(1, 2, 22050, 16, {0, 0})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SoundDecoder::decode(bytes).has_value());
  }
  EXPECT_GE(run.log().lines().size(), cases.size());
}

TEST(SoundDecoderTest, OggVorbisFileDecodesToItsLengthAndRate) {
  TestEngine run;
  // Half a second of 440 Hz on the left and 660 Hz on the right.
  const std::optional<SoundData> sound =
      SoundDecoder::readFile(std::filesystem::path(DOGSIM_MEDIA_TEST_DATA) / "tone.ogg");
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->name, "tone");
  EXPECT_EQ(sound->sampleRate, 22050);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_NEAR(sound->lengthSeconds(), 0.5f, 0.01f);
  float peak = 0.0f;
  for (float s : sound->samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 12000.0f / 32768.0f, 0.08f);
}

TEST(SoundDecoderTest, MissingFileIsLoggedAndGivesNothing) {
  TestEngine run;
  EXPECT_FALSE(SoundDecoder::readFile("/nonexistent/bark.ogg").has_value());
  EXPECT_TRUE(run.log().containsFragment("Sound read failed"));
}

TEST(SoundDecoderTest, GeneratedToneHasTheAskedLengthAndStartsAndEndsSilent) {
  const SoundData tone = SoundData::tone("beep", 440.0f, 0.25f, 8000, 0.5f);
  EXPECT_EQ(tone.frameCount(), 2000u);
  EXPECT_FLOAT_EQ(tone.samples.front(), 0.0f);
  EXPECT_NEAR(tone.samples.back(), 0.0f, 1e-3f);
  float peak = 0.0f;
  for (float s : tone.samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.5f, 0.01f);
}

}  // namespace
}  // namespace dogsim::test
