/*
 * Maps a care stat or a time to what the screens show. Stat values are compared with the shared
 * thresholds 10, 30 and 60 to pick a colour, text or opacity, and the palette flag switches the
 * colours for every caller at once. Apart from that flag nothing is stored, so the flashing
 * depends on the time the caller passes in.
 */
#include "petcare/care_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/run_statics.h"

namespace dogsim {

namespace {

// These two repeat kCriticalStat and kPenaltyStat of PetCareManager, which set the real penalties;
// change them together.
constexpr float kCritical = 10.0f;
constexpr float kPenalty = 30.0f;
constexpr float kGoodAbove = 60.0f;
// Keeps whole-number conversions in range for absurd inputs (about 115 days).
constexpr float kLongestShownSeconds = 1.0e7f;
constexpr Color kCriticalFlash{1.0f, 0.15f, 0.15f, 1.0f};

bool g_colourBlindSafe = false;
const RunStaticsRegistrar kResetPalette{[] { g_colourBlindSafe = false; }};

struct DebuffTexts {
  const char* critical;
  const char* penalty;
};

DebuffTexts TextsFor(CareStat stat) {
  switch (stat) {
    case CareStat::Hunger:
      return {"Losing HP!", "Speed -30%"};
    case CareStat::Sleep:
      return {"Vision blur!", "Attack -30%"};
    case CareStat::Happiness:
      return {"Coins -50%", "EXP -50%"};
  }
  return {"", ""};
}

}  // namespace

void CareStyle::SetColourBlindSafe(bool on) { g_colourBlindSafe = on; }
bool CareStyle::ColourBlindSafe() { return g_colourBlindSafe; }
Color CareStyle::Good() { return g_colourBlindSafe ? kSafeGood : kGood; }
Color CareStyle::Warning() { return g_colourBlindSafe ? kSafeWarning : kWarning; }
Color CareStyle::Bad() { return g_colourBlindSafe ? kSafeBad : kBad; }

Color CareStyle::SliderFill(float value) {
  if (value > kGoodAbove) return Good();
  if (value > kPenalty) return Warning();
  return Bad();
}

std::string CareStyle::DebuffText(CareStat stat, float value) {
  const DebuffTexts texts = TextsFor(stat);
  // Tested first, since a value below 10 is below 30 too.
  if (value < kCritical) return texts.critical;
  if (value < kPenalty) return texts.penalty;
  return "";
}

bool CareStyle::IsWarningShown(float value) { return value < kPenalty; }

Color CareStyle::WarningColor(float value, float flashTimer) {
  if (value >= kCritical) return g_colourBlindSafe ? kSafeWarningIconLow : kWarningIconLow;
  // The sine runs from -1 to 1, so alpha runs from 0.7 to 1.0; with the factor 6 one flash takes
  // about 1.05 seconds.
  const float alpha = 0.7f + 0.3f * (std::sin(6.0f * flashTimer) + 1.0f) / 2.0f;
  return (g_colourBlindSafe ? kSafeBad : kCriticalFlash).withAlpha(alpha);
}

float CareStyle::StatIconAlpha(float value, float gameTime) {
  if (value >= kPenalty) return 1.0f;
  return 0.3f + 0.7f * std::clamp((std::sin(6.28f * gameTime) + 1.0f) / 2.0f, 0.0f, 1.0f);
}

std::string CareStyle::FormatCooldownTime(float seconds) {
  // Written as a negation so that NaN also reads "Ready".
  if (!(seconds > 0.0f)) return "Ready";
  seconds = std::min(seconds, kLongestShownSeconds);
  const int minutes = static_cast<int>(seconds / 60.0f);
  // For 299.9 seconds, 4 minutes leave 59.9, cut to 59: "4:59".
  const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60.0f);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
  return text;
}

std::string CareStyle::AwayText(float offlineMinutes) {
  // NaN has to be caught before the clamp, which would pass it through.
  offlineMinutes = std::isnan(offlineMinutes) ? 0.0f : std::clamp(offlineMinutes, 0.0f, kLongestShownSeconds);
  const int hours = static_cast<int>(offlineMinutes / 60.0f);
  const int minutes = static_cast<int>(std::fmod(offlineMinutes, 60.0f));
  char text[64];
  if (hours <= 0) {
    std::snprintf(text, sizeof text, "Away for %dm", minutes);
  } else {
    std::snprintf(text, sizeof text, "Away for %dh %dm", hours, minutes);
  }
  return text;
}

std::string CareStyle::SupplyCountText(int left, int max) {
  return std::to_string(left) + "/" + std::to_string(max) + " left today";
}

}  // namespace dogsim
