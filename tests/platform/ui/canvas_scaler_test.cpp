#include "platform/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace dogsim {
namespace {

TEST(CanvasScalerTest, TheWholeReferenceStaysOnScreenWhateverItsShape) {
  struct Case {
    Vector2 screen;
    float expected;
  };
  const Case cases[] = {
      {{1920.0f, 1080.0f}, 1.0f},
      {{1280.0f, 720.0f}, 2.0f / 3.0f},
      {{800.0f, 600.0f}, 800.0f / 1920.0f},  // narrower than 16:9: the width decides
      {{480.0f, 720.0f}, 0.25f},             // upright
      {{2560.0f, 1080.0f}, 1.0f},            // wider: the height decides
  };
  test::TestEngine t;
  CanvasScaler* scaler = GameObject::create("Canvas")->addComponent<CanvasScaler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    float factor = scaler->scaleFactorFor(c.screen);
    EXPECT_NEAR(factor, c.expected, 1e-5f);
    EXPECT_LE(1920.0f * factor, c.screen.x + 0.01f);
    EXPECT_LE(1080.0f * factor, c.screen.y + 0.01f);
  }
}

TEST(CanvasScalerTest, MatchingBlendsWidthAndHeightInLogSpace) {
  test::TestEngine t;
  CanvasScaler* scaler = GameObject::create("Canvas")->addComponent<CanvasScaler>();
  scaler->setScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler->setMatchWidthOrHeight(1.0f);
  EXPECT_NEAR(scaler->scaleFactorFor({800.0f, 600.0f}), 600.0f / 1080.0f, 1e-5f);
  scaler->setMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(scaler->scaleFactorFor({3840.0f, 540.0f}), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace dogsim
