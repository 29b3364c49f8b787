#include "platform/media/vorbis_header_check.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/sound_decoder.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kContinued = 1;

struct Page {
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;
  Bytes lacing;
  Bytes body;
};

Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The checksum is left zero: the decoder does not read it.
Bytes pageBytes(const Page& page) {
  Bytes out = joined({text("OggS"), {0, page.flags}});
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(page.granule >> (8 * i)));
  out = joined(
      {out, u32(1), u32(0), u32(0), {static_cast<std::uint8_t>(page.lacing.size())}, page.lacing, page.body});
  return out;
}

Bytes fileOf(const std::vector<Page>& pages) {
  Bytes out;
  for (const Page& page : pages) out = joined({out, pageBytes(page)});
  return out;
}

/// One packet alone on a page.
Page packetPage(const Bytes& packet, std::uint8_t flags = 0) {
  Page page{flags, 0, Bytes(packet.size() / 255, 255), packet};
  page.lacing.push_back(static_cast<std::uint8_t>(packet.size() % 255));
  return page;
}

std::vector<Page> pagesOf(const Bytes& file) {
  std::vector<Page> pages;
  for (std::size_t at = 0; at < file.size();) {
    Page page;
    page.flags = file[at + 5];
    for (int i = 0; i < 8; ++i)
      page.granule |= std::uint64_t{file[at + 6 + static_cast<std::size_t>(i)]} << (8 * i);
    const std::size_t segments = file[at + 26];
    page.lacing.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 27),
                       file.begin() + static_cast<std::ptrdiff_t>(at + 27 + segments));
    std::size_t body = 0;
    for (std::uint8_t lace : page.lacing) body += lace;
    const auto bodyStart = file.begin() + static_cast<std::ptrdiff_t>(at + 27 + segments);
    page.body.assign(bodyStart, bodyStart + static_cast<std::ptrdiff_t>(body));
    pages.push_back(page);
    at += 27 + segments + body;
  }
  return pages;
}

/// The test tone in its parts: the identification page, the setup header
/// and the audio pages, so that each test can put its own comment header
/// between them. The tone's second page holds its 68-byte comment header
/// and then the setup header.
struct Tone {
  Page identification;
  Page setup;
  std::vector<Page> audio;

  Tone() {
    std::ifstream in(std::filesystem::path(DOGSIM_MEDIA_TEST_DATA) / "tone.ogg", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Page> pages = pagesOf(file);
    identification = pages.at(0);
    setup.lacing.assign(pages.at(1).lacing.begin() + 1, pages.at(1).lacing.end());
    setup.body.assign(pages.at(1).body.begin() + pages.at(1).lacing[0], pages.at(1).body.end());
    audio.assign(pages.begin() + 2, pages.end());
  }

  Bytes with(const std::vector<Page>& commentPages) const {
    std::vector<Page> pages{identification};
    pages.insert(pages.end(), commentPages.begin(), commentPages.end());
    pages.push_back(setup);
    pages.insert(pages.end(), audio.begin(), audio.end());
    return fileOf(pages);
  }
  Bytes withComment(const Bytes& fields) const { return with({packetPage(commentHeader(fields))}); }

  static Bytes commentHeader(const Bytes& fields) { return joined({{3}, text("vorbis"), fields}); }
};

Bytes soundComments(std::size_t commentBytes) {
  return joined({u32(6),
                 text("dogsim"),
                 u32(1),
                 u32(static_cast<std::uint32_t>(commentBytes)),
                 Bytes(commentBytes, 'w'),
                 {1}});
}

TEST(VorbisHeaderCheckTest, CommentHeadersThatFitTheirPacketDecode) {
  TestEngine run;
  const Tone tone;
  // 300 bytes: the header runs over a lacing value of 255 onto a second page.
  const Bytes longHeader = Tone::commentHeader(soundComments(274));
  ASSERT_EQ(longHeader.size(), 300u);
  const Page first{0, 0, {255}, Bytes(longHeader.begin(), longHeader.begin() + 255)};
  const Page rest{kContinued, 0, {45}, Bytes(longHeader.begin() + 255, longHeader.end())};
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"no comments", tone.withComment(joined({u32(0), u32(0), {1}}))},
      {"one short comment", tone.withComment(soundComments(10))},
      {"over two pages", tone.with({first, rest})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SoundData> sound = SoundDecoder::decode(c.file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, 2);
    EXPECT_NEAR(sound->lengthSeconds(), 0.5f, 0.01f);
  }
}

TEST(VorbisHeaderCheckTest, HeadersWhoseLengthsOrCountsLieAreRefusedBeforeDecoding) {
  TestEngine run;
  const Tone tone;
  const Bytes vendor = joined({u32(6), text("dogsim")});
  Tone nineChannels = tone;
  nineChannels.identification.body[11] = 9;
  Tone slowRate = tone;
  slowRate.identification.body[12] = 100;
  slowRate.identification.body[13] = 0;
  const Bytes longHeader = Tone::commentHeader(soundComments(274));
  const Page first{0, 0, {255}, Bytes(longHeader.begin(), longHeader.begin() + 255)};
  const Page notContinued{0, 0, {45}, Bytes(longHeader.begin() + 255, longHeader.end())};
  Bytes cutShort = tone.withComment(soundComments(10));
  cutShort.resize(120);
  const struct {
    const char* name;
    Bytes file;
    const char* problem;
  } cases[] = {
      // The decoder once freed every entry of a comment list it had not
      // filled when a comment's length was -1.
      {"a comment of length -1",
       tone.withComment(joined({vendor, u32(2), u32(0xFFFFFFFF), text("bark"), {1}})),
       "a comment runs past the comment header"},
      {"more comments than the header holds",
       tone.withComment(joined({vendor, u32(0x7FFFFFFF), u32(0), {1}})),
       "a comment runs past the comment header"},
      {"a comment count whose list overflows", tone.withComment(joined({vendor, u32(0x40000000), {1}})),
       "a comment runs past the comment header"},
      // Read byte by byte past the packet's end, this took seconds and a
      // gigabyte before failing.
      {"a vendor text longer than the header", tone.withComment(joined({u32(0x7FFFFFF0), text("dog"), {1}})),
       "the vendor text runs past the comment header"},
      {"no comment count", tone.withComment(vendor), "the comment header is cut short"},
      {"no framing bit", tone.withComment(joined({vendor, u32(0), {0}})),
       "the comment header has no framing bit"},
      {"not a comment header", tone.with({packetPage(joined({{4}, text("vorbis"), vendor, u32(0), {1}}))}),
       "no comment header"},
      {"a second page that does not say it continues", tone.with({first, notContinued}),
       "the comment header is broken or cut short"},
      {"cut short in the comment page", cutShort, "the comment header is broken or cut short"},
      {"nine channels", nineChannels.withComment(soundComments(10)), "unsupported channel count"},
      {"a sample rate of 100", slowRate.withComment(soundComments(10)), "unsupported sample rate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.log().clear();
    EXPECT_FALSE(SoundDecoder::decode(c.file).has_value());
    EXPECT_TRUE(run.log().contains(std::string("Ogg Vorbis decode failed: ") + c.problem));
  }
}

/// Bit-packed fields, lowest bit first, as a setup header holds them.
class Bits {
 public:
  Bits& put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i, ++used_) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (((value >> i) & 1u) << (used_ % 8)));
    }
    return *this;
  }
  /// A codebook's sync pattern, size and ordered code lengths: `entries`
  /// codes all of `length` bits, told in one run.
  Bits& orderedCodebook(std::uint32_t dimensions, std::uint32_t entries, std::uint32_t length) {
    put(0x564342, 24).put(dimensions, 16).put(entries, 24).put(1, 1).put(length - 1, 5);
    return put(entries, static_cast<int>(std::bit_width(entries)));
  }
  Bytes setupHeader() const { return joined({{5}, text("vorbis"), bytes_}); }

 private:
  Bytes bytes_;
  int used_ = 0;
};

TEST(VorbisHeaderCheckTest, SetupHeadersWhoseCodebooksLieOrOverflowAreRefused) {
  TestEngine run;
  const struct {
    const char* name;
    Bits codebook;
    const char* problem;
  } cases[] = {
      // The decoder read 16 777 215 code lengths past the packet's end.
      {"code lengths missing", Bits().put(0, 8).put(0x564342, 24).put(1, 16).put(0xFFFFFF, 24).put(0, 2),
       "the setup header is cut short"},
      {"no sync pattern", Bits().put(0, 8).put(0x123456, 24).put(0, 24), "a codebook has no sync pattern"},
      {"a lookup table of two million values",
       Bits().put(0, 8).orderedCodebook(512, 4096, 12).put(2, 4).put(0, 32),
       "a codebook asks for more memory than a sound may use"},
      // 3^40 is past an int, where the decoder's own sums for it go wrong.
      {"a lookup table of forty dimensions",
       Bits().put(0, 8).orderedCodebook(40, 1, 1).put(1, 4).put(0, 32).put(0, 32).put(0, 5),
       "a codebook has a broken lookup table"},
      {"lookup values missing",
       Bits().put(0, 8).orderedCodebook(2, 4, 2).put(2, 4).put(0, 32).put(0, 32).put(7, 4),
       "the setup header is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.log().clear();
    Tone tone;
    tone.setup = packetPage(c.codebook.setupHeader());
    EXPECT_FALSE(SoundDecoder::decode(tone.withComment(soundComments(10))).has_value());
    EXPECT_TRUE(run.log().contains(std::string("Ogg Vorbis decode failed: ") + c.problem));
  }
}

TEST(VorbisHeaderCheckTest, ASetupHeaderAskingForMoreMemoryThanASoundMayUseIsRefused) {
  TestEngine run;
  Tone tone;
  // A codebook of 1 048 576 codes of 20 bits, told in a dozen bytes: its
  // code tables alone would take 5 MB.
  tone.setup = packetPage(Bits().put(0, 8).orderedCodebook(1, 1u << 20, 20).put(0, 4).setupHeader());
  EXPECT_FALSE(SoundDecoder::decode(tone.withComment(soundComments(10))).has_value());
  EXPECT_TRUE(
      run.log().contains("Ogg Vorbis decode failed: the file asks for more memory than a sound may use"));
}

}  // namespace
}  // namespace dogsim::test
