#include "platform/engine/base64.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace dogsim::test {
namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesTheStandardExamplesAndDecodesThemBack) {
  const std::pair<const char*, const char*> examples[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : examples) {
    EXPECT_EQ(Base64::encode(BytesOf(plain)), encoded) << plain;
    EXPECT_EQ(Base64::decode(encoded), BytesOf(plain)) << encoded;
  }
}

TEST(Base64Test, EveryByteValueComesBackAndUsesTheWholeAlphabet) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
  const std::string text = Base64::encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(Base64::decode(text), all);
}

TEST(Base64Test, MalformedTextIsRefusedWithTheReason) {
  TestEngine run;
  const std::pair<const char*, const char*> cases[] = {
      {"Zg=", "not a multiple of four"},
      {"Zm9vY", "not a multiple of four"},
      {"Zm9v\n", "not a multiple of four"},
      {"Zm9vYm!y", "character 33 at 6 is not Base64"},
      {"Zm 9", "character 32 at 2 is not Base64"},
      {"Z===", "character 61 at 1 is not Base64"},
      {"====", "character 61 at 0 is not Base64"},
      {"Zg==Zg==", "character 61 at 2 is not Base64"},
      {"Zh==", "bits left over"},
      {"Zm9=", "bits left over"},
      {"Zm-v", "character 45 at 2 is not Base64"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    run.log().clear();
    EXPECT_EQ(Base64::decode(text, &error), std::nullopt) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    EXPECT_TRUE(run.log().containsFragment("Base64: refused text: " + error)) << text;
  }
}

}  // namespace
}  // namespace dogsim::test
