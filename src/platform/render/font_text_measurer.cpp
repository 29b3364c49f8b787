#include "platform/render/font_text_measurer.h"

#include "platform/render/font_library.h"
#include "platform/render/text_layout.h"

namespace dogsim {

std::unique_ptr<FontTextMeasurer> FontTextMeasurer::withWindowFonts() {
  return std::make_unique<FontTextMeasurer>(std::make_shared<FontLibrary>());
}

Vector2 FontTextMeasurer::measure(std::string_view text, const TextStyle& style, float wrapWidth) const {
  if (text.empty() || style.fontSize <= 0.0f) return {};
  const bool bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
  const TextLayout layout =
      TextLayout::build(*fonts_, text, style.fontSize, bold, style.lineSpacing, wrapWidth);
  return {layout.width(), layout.height()};
}

}  // namespace dogsim
