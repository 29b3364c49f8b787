#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_measurer.h"

namespace dogsim {

/// A label drawn in the object's rectangle.
class Text final : public Graphic {
 public:
  /// One factor on the size of every text, for players who need larger
  /// type; 1 at the start of every run. Factors outside 0.5..3 are clamped.
  static void setSizeScale(float scale);
  static float sizeScale();

  const std::string& text() const { return text_; }
  void setText(std::string text);
  /// The font's name; empty: the game's default font.
  const std::string& font() const { return font_; }
  void setFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  /// Sizes below 1 are raised to 1.
  void setFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);

  /// The style at the scaled size.
  TextStyle style() const { return styleAt(scaledFontSize()); }
  /// Width of the text on one line and height as wrapped in the current width.
  Vector2 preferredSize() override;
  /// The size the text is drawn at: the scaled size, shrunk while a larger
  /// one would overflow the rectangle, never below the unscaled size.
  float shownFontSize();

  void fillDrawItem(UiDrawItem& item) override;

 private:
  float scaledFontSize() const;
  TextStyle styleAt(float size) const { return {size, fontStyle_, lineSpacing_}; }
  bool fitsRect(const TextMeasurer& measurer, float size);

  std::string text_;
  std::string font_;
  int fontSize_ = 30;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1.0f;
  // The last fitted size and what it was fitted for: labels are drawn every
  // frame and measuring each one each time would cost.
  struct Fit {
    bool valid = false;
    float scale = 0.0f;
    Vector2 box;
    float size = 0.0f;
  };
  Fit fit_;
};

}  // namespace dogsim
