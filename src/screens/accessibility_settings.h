#pragma once

namespace dogsim {

class Engine;

/// The player's text size and colour-blind-safe palette: stored, applied to
/// the UI's text and the care colours at once when changed, and again when
/// every scene has loaded (a new run, an imported save).
class AccessibilitySettings {
 public:
  AccessibilitySettings() = delete;

  /// How much larger each step draws text: normal, large, largest.
  static constexpr float kTextScales[] = {1.0f, 1.2f, 1.4f};

  /// Steps outside 0..2 are kept within it.
  static void SetTextSize(int step);
  static int TextSize();
  static void SetColourBlindPalette(bool on);
  static bool ColourBlindPalette();

  /// Applies the stored settings now and after every scene load of `engine`.
  static void Install(Engine& engine);
  /// Applies the stored settings to the text and the care colours.
  static void Apply();
};

}  // namespace dogsim
