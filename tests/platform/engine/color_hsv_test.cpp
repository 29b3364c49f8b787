#include "platform/engine/color_hsv.h"

#include <gtest/gtest.h>

#include "platform/engine/random.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

struct HsvCase {
  float h, s, v;
  Color rgb;
};

TEST(ColorHsv, HueSaturationAndValueGiveTheirColour) {
  const HsvCase cases[] = {
      {0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
      {1.0f / 6.0f, 1.0f, 1.0f, {1.0f, 1.0f, 0.0f, 1.0f}},
      {2.0f / 6.0f, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
      {0.5f, 1.0f, 1.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
      {4.0f / 6.0f, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
      {5.0f / 6.0f, 1.0f, 1.0f, {1.0f, 0.0f, 1.0f, 1.0f}},
      {1.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
      {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f, 1.0f}},
      {0.3f, 0.0f, 0.5f, {0.5f, 0.5f, 0.5f, 1.0f}},
      {0.7f, 2.0f, -1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const HsvCase& c : cases) {
    const Color got = hsvToRgb(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-4f) << c.h << " " << c.s << " " << c.v;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-4f) << c.h << " " << c.s << " " << c.v;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-4f) << c.h << " " << c.s << " " << c.v;
    EXPECT_EQ(got.a, 1.0f);
  }
}

TEST(ColorHsv, RandomColoursStayInTheirRanges) {
  test::TestEngine t;
  for (int i = 0; i < 200; ++i) {
    const Color c = randomColorHsv(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
    const float highest = std::max({c.r, c.g, c.b});
    const float lowest = std::min({c.r, c.g, c.b});
    EXPECT_GE(highest, 0.5f - 1e-5f) << "value at least 0.5";
    EXPECT_LE(highest, 1.0f + 1e-5f);
    EXPECT_NEAR(lowest, 0.0f, 1e-5f) << "full saturation leaves one channel dark";
  }
}

}  // namespace
}  // namespace dogsim
