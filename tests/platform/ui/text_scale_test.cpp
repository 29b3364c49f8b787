#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace dogsim::test {
namespace {

class TextScaleTest : public UiFixture {
 public:
  Text& label(const std::string& text, Vector2 size, HorizontalWrapMode wrap) {
    Text& t = *element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size).gameObject().addComponent<Text>();
    t.setText(text);
    t.setFontSize(30);
    t.setHorizontalOverflow(wrap);
    return t;
  }
  float drawnSize() {
    UiDrawList list = env_.engine().module<UiSystem>().drawList();
    for (const UiDrawItem& item : list.items) {
      if (item.kind == UiDrawItem::Kind::Text) return item.fontSize;
    }
    ADD_FAILURE() << "no text drawn";
    return 0.0f;
  }
};

TEST_F(TextScaleTest, ScaledTextGrowsWhereThereIsRoomAndShrinksBackToFitWhereThereIsNot) {
  struct Case {
    const char* what;
    Vector2 box;
    HorizontalWrapMode wrap;
    float scale;
    float minSize;
    float maxSize;
  };
  // "Feed" at 30 is about 66 x 36 by the estimate; at 42 about 92 x 50.
  for (const Case& c : {
           Case{"roomy box, scale 1.4", {400.0f, 200.0f}, HorizontalWrapMode::Overflow, 1.4f, 42.0f, 42.0f},
           Case{"roomy box, scale 1", {400.0f, 200.0f}, HorizontalWrapMode::Overflow, 1.0f, 30.0f, 30.0f},
           Case{"narrow box keeps one line",
                {80.0f, 200.0f},
                HorizontalWrapMode::Overflow,
                1.4f,
                30.0f,
                36.4f},
           Case{"short box", {400.0f, 40.0f}, HorizontalWrapMode::Wrap, 1.4f, 30.0f, 33.4f},
           Case{"already overflowing stays at its size",
                {20.0f, 10.0f},
                HorizontalWrapMode::Wrap,
                1.4f,
                30.0f,
                30.0f},
       }) {
    SCOPED_TRACE(c.what);
    Text::setSizeScale(c.scale);
    Text& text = label("Feed", c.box, c.wrap);
    const float size = drawnSize();
    EXPECT_GE(size, c.minSize);
    EXPECT_LE(size, c.maxSize);
    text.gameObject().setActive(false);
  }
}

TEST_F(TextScaleTest, ALabelRefitsWhenItsTextOrBoxChanges) {
  Text::setSizeScale(1.4f);
  Text& text = label("Feed", {100.0f, 60.0f}, HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(drawnSize(), 42.0f);
  text.setText("Feed the dog");
  EXPECT_FLOAT_EQ(drawnSize(), 30.0f) << "the longer text no longer fits larger";
  text.setText("Feed");
  text.rectTransform().setSizeDelta({70.0f, 60.0f});
  EXPECT_LT(drawnSize(), 42.0f) << "the narrower box holds less";
}

TEST_F(TextScaleTest, LayoutsAskForRoomAtTheScaledSize) {
  Text& text = label("Export save", {600.0f, 100.0f}, HorizontalWrapMode::Overflow);
  const Vector2 normal = text.preferredSize();
  Text::setSizeScale(1.4f);
  const Vector2 large = text.preferredSize();
  EXPECT_NEAR(large.x, normal.x * 1.4f, 0.5f);
  EXPECT_NEAR(large.y, normal.y * 1.4f, 0.5f);
}

TEST_F(TextScaleTest, OddFactorsAreKeptSaneAndEveryRunStartsAtOne) {
  for (float odd : {0.0f, -2.0f, 100.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    Text::setSizeScale(odd);
    EXPECT_TRUE(std::isfinite(Text::sizeScale()));
    EXPECT_GE(Text::sizeScale(), 0.5f);
    EXPECT_LE(Text::sizeScale(), 3.0f);
  }
  Text::setSizeScale(1.4f);
  TestEngine next;
  EXPECT_EQ(Text::sizeScale(), 1.0f);
}

}  // namespace
}  // namespace dogsim::test
