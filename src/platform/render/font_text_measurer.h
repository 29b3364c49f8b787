#pragma once

#include <memory>

#include "platform/ui/text_measurer.h"

namespace dogsim {

class FontLibrary;

/// Measures texts with the fonts the renderer draws them with, so layouts
/// (size fitters, wrapping) match what shows on screen.
class FontTextMeasurer final : public TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<const FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  /// A measurer with the fonts of the game's window, for a run that lays
  /// out its texts as the window does but draws nothing (a replay).
  static std::unique_ptr<FontTextMeasurer> withWindowFonts();
  Vector2 measure(std::string_view text, const TextStyle& style, float wrapWidth) const override;

 private:
  std::shared_ptr<const FontLibrary> fonts_;
};

}  // namespace dogsim
