#include <string>

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace dogsim::test {
namespace {

struct LayoutCase {
  Vector2 screen;
  Rect corner;
  Rect stretched;
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

void expectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A 200 x 100 box 48 units in from the top-right corner, and a panel
// stretched over the canvas with 48-unit insets, scaled by height.
TEST_P(LayoutTest, AnchoredAndStretchedElementsFollowTheScreen) {
  const LayoutCase& c = GetParam();
  env_.engine().setScreenSize(c.screen);
  RectTransform& corner = element("Corner", {1.0f, 1.0f}, {1.0f, 1.0f}, {-48.0f, -48.0f}, {200.0f, 100.0f});
  corner.setPivot({1.0f, 1.0f});
  RectTransform& panel = element("Panel", {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
  panel.setOffsetMin({48.0f, 48.0f});
  panel.setOffsetMax({-48.0f, -48.0f});

  expectRect(corner.screenRect(), c.corner);
  expectRect(panel.screenRect(), c.stretched);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        LayoutCase{{1920.0f, 1080.0f}, {1672.0f, 932.0f, 200.0f, 100.0f}, {48.0f, 48.0f, 1824.0f, 984.0f}},
        LayoutCase{
            {1280.0f, 720.0f}, {1114.6667f, 621.3333f, 133.3333f, 66.6667f}, {32.0f, 32.0f, 1216.0f, 656.0f}},
        LayoutCase{{2400.0f, 1080.0f}, {2152.0f, 932.0f, 200.0f, 100.0f}, {48.0f, 48.0f, 2304.0f, 984.0f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& testInfo) {
      return std::to_string(static_cast<int>(testInfo.param.screen.x)) + "x" +
             std::to_string(static_cast<int>(testInfo.param.screen.y));
    });

TEST_F(LayoutTest, ChildrenFollowTheirParentsPivotAndScale) {
  RectTransform& parent = element("Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 0.0f}, {400.0f, 200.0f});
  parent.transform().setLocalScale({2.0f, 2.0f, 1.0f});
  RectTransform& child =
      element("Child", {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {50.0f, 30.0f}, &parent.gameObject());
  child.setPivot({0.0f, 0.0f});

  // Parent: centred at (1060, 540), 800 x 400 on screen, lower-left (660, 340).
  expectRect(parent.screenRect(), {660.0f, 340.0f, 800.0f, 400.0f});
  expectRect(child.screenRect(), {680.0f, 380.0f, 100.0f, 60.0f});
  expectRect(child.rect(), {0.0f, 0.0f, 50.0f, 30.0f});
}

TEST_F(LayoutTest, OffsetsAndSizeDescribeTheSameBox) {
  RectTransform& rect = element("Box", {0.2f, 0.2f}, {0.8f, 0.4f}, {}, {});
  rect.setPivot({0.25f, 0.75f});
  rect.setOffsetMin({10.0f, 20.0f});
  rect.setOffsetMax({-30.0f, 5.0f});

  EXPECT_NEAR(rect.sizeDelta().x, -40.0f, 1e-4f);
  EXPECT_NEAR(rect.sizeDelta().y, -15.0f, 1e-4f);
  EXPECT_NEAR(rect.offsetMin().x, 10.0f, 1e-4f);
  EXPECT_NEAR(rect.offsetMax().y, 5.0f, 1e-4f);
  // 0.6 x 1920 - 40 wide and 0.2 x 1080 - 15 high, lower-left at the offsets.
  expectRect(rect.screenRect(), {394.0f, 236.0f, 1112.0f, 201.0f});
}

TEST_F(LayoutTest, ConstantPixelSizeUsesItsFactor) {
  auto* scaler = canvasObject_->getComponent<CanvasScaler>();
  scaler->setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->setScaleFactor(2.0f);
  RectTransform& rect = element("Box", {0.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, 50.0f}, {100.0f, 100.0f});

  expectRect(rect.screenRect(), {0.0f, 0.0f, 200.0f, 200.0f});
  scaler->setScaleFactor(-1.0f);
  EXPECT_TRUE(env_.log().containsFragment("not positive"));
  expectRect(rect.screenRect(), {0.0f, 0.0f, 100.0f, 100.0f});
}

}  // namespace
}  // namespace dogsim::test
