#pragma once

#include <string>

#include "platform/engine/color.h"

namespace dogsim {

/// The three care needs, in the order the screens show them.
enum class CareStat { Hunger, Sleep, Happiness };

/// How the care screens show a stat: bar colours, penalty texts, the
/// warning icons and the flashing of low stats, and the texts of times.
class CareStyle {
 public:
  CareStyle() = delete;

  static constexpr Color kGood{0.4f, 0.7333f, 0.4157f, 1.0f};
  static constexpr Color kWarning{1.0f, 0.6549f, 0.149f, 1.0f};
  static constexpr Color kBad{0.9373f, 0.3255f, 0.3137f, 1.0f};
  static constexpr Color kWarningIconLow{1.0f, 0.85f, 0.2f, 0.95f};
  // The same roles told apart by players who confuse red and green: blue,
  // yellow and vermilion differ in brightness as well as in hue.
  static constexpr Color kSafeGood = Color::hex(0x0072B2);
  static constexpr Color kSafeWarning = Color::hex(0xF0E442);
  static constexpr Color kSafeBad = Color::hex(0xD55E00);
  static constexpr Color kSafeWarningIconLow = Color::hex(0xF0E442, 0.95f);

  /// The colour-blind-safe palette in place of the usual one; off at the
  /// start of every run.
  static void SetColourBlindSafe(bool on);
  static bool ColourBlindSafe();
  /// The good, warning and bad colours of the palette in use.
  static Color Good();
  static Color Warning();
  static Color Bad();

  /// Green above 60, amber above 30, red at 30 or less.
  static Color SliderFill(float value);
  /// The penalty a stat brings, or "" when it brings none.
  static std::string DebuffText(CareStat stat, float value);
  /// Warning icons show below 30.
  static bool IsWarningShown(float value);
  /// Flashing red (vermilion in the safe palette) below 10, its phase from
  /// `flashTimer`; yellow below 30.
  static Color WarningColor(float value, float flashTimer);
  /// Opacity of a stat's icon: pulsing below 30, else 1.
  static float StatIconAlpha(float value, float gameTime);
  /// "Ready" at or below 0, else minutes and two-digit seconds ("4:59").
  static std::string FormatCooldownTime(float seconds);
  /// "Away for 45m" or "Away for 2h 15m".
  static std::string AwayText(float offlineMinutes);
  /// "{left}/{max} left today".
  static std::string SupplyCountText(int left, int max);
};

}  // namespace dogsim
