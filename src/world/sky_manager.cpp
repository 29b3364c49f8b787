/*
 * Runs a game clock held as one number, the minutes since midnight, and derives the hour, the
 * night flag, the sky colours and the light from it. Awake sets the clock, then OnEnable saves the
 * render settings before it applies the first look, and OnDisable puts them back. Each Update
 * moves the clock in steps that stop at every whole hour to raise the events, and then writes the
 * look for the new time. Event handlers therefore see the new hour before its colours are applied.
 */
#include "world/sky_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace dogsim {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
/// A frame that skips more than a day still announces each hour only once.
constexpr int kMostHoursPerFrame = 24;

/// The look of the sky at an hour; between two rows the colours blend.
struct LookAtHour {
  float hour;
  // A pointer to member keeps the table constant while the colours come from the instance, where a
  // map can tune them.
  SkyLook SkyManager::*look;
};
// Rows must rise by hour from 0 to 24, since lookAt takes the first pair whose later row lies
// after the hour. Two neighbours with the same look hold it steady, as from 7.5 to 17.
constexpr LookAtHour kLookOfDay[] = {{0.0f, &SkyManager::nightLook},  {5.0f, &SkyManager::nightLook},
                                     {6.0f, &SkyManager::duskLook},   {7.5f, &SkyManager::dayLook},
                                     {17.0f, &SkyManager::dayLook},   {19.0f, &SkyManager::duskLook},
                                     {20.0f, &SkyManager::nightLook}, {24.0f, &SkyManager::nightLook}};

float smoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// hour:minute as minutes since midnight; a time outside the day is logged and wrapped into it.
int minutesSinceMidnight(int hour, int minute) {
  const int total = hour * 60 + minute;
  if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) return total;
  // The remainder of a negative total is negative, so a day is added and the remainder taken
  // again: -1:30 gives -30, then 1410, which is 23:30.
  const int wrapped = ((total % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  Log::warning("SkyManager: time " + std::to_string(hour) + ":" + std::to_string(minute) +
               " is not a time of day, using " + std::to_string(wrapped / 60) + ":" +
               std::to_string(wrapped % 60));
  return wrapped;
}

bool isNightHour(int hour) { return hour >= SkyManager::kNightStartHour || hour < SkyManager::kDayStartHour; }

/// Towards the sun at `hour`: east at 06:00, south and `noonElevation` high
/// at noon, west at 18:00, below the ground at night.
Vector3 towardsSunAt(float hour, float noonElevation) {
  // At 06:00 the turn is 0 and the result (1, 0, 0). At noon, with an elevation of 60, it is about
  // (0, 0.87, -0.5), so south is negative z. The length stays 1.
  const float turn = 2.0f * std::numbers::pi_v<float> * (hour - 6.0f) / 24.0f;
  const float tilt = noonElevation / kDegrees;
  return {std::cos(turn), std::sin(turn) * std::sin(tilt), -std::sin(turn) * std::cos(tilt)};
}

}  // namespace

int SkyManager::GetHour() const { return static_cast<int>(minuteOfDay_ / 60.0) % 24; }

int SkyManager::GetMinute() const { return static_cast<int>(minuteOfDay_) % 60; }

void SkyManager::SetTime(int hour, int minute) {
  minuteOfDay_ = minutesSinceMidnight(hour, minute);
  // Only the states before and after the jump are compared: going from 19:00 to 08:00 raises
  // nothing.
  announceDayOrNight();
  applyLook();
}

Vector3 SkyManager::directionToLight() const { return towardsLight_; }

void SkyManager::Awake() {
  if (gameMinutesPerSecond < 0.0f) {
    Log::warning("SkyManager: gameMinutesPerSecond " + std::to_string(gameMinutesPerSecond) +
                 " runs the clock backwards, using 0");
    gameMinutesPerSecond = 0.0f;
  }
  minuteOfDay_ = minutesSinceMidnight(startHour, startMinute);
  // Set directly, so a map that opens at night raises no onNight; listeners read IsNight for the
  // starting state.
  night_ = isNightHour(GetHour());
}

void SkyManager::OnEnable() {
  const RenderSettings& settings = RenderSettings::current();
  settingsBefore_ = {settings.skyTopColor, settings.skyHorizonColor, settings.ambientSkyColor,
                     settings.ambientGroundColor, settings.fogColor};
  sunDiscBefore_ = settings.sunDisc;
  sunDiscColorBefore_ = settings.sunDiscColor;
  applyLook();
}

void SkyManager::OnDisable() {
  // The look belongs to this map: the next scene starts from the plain settings.
  RenderSettings& settings = RenderSettings::current();
  settings.skyTopColor = settingsBefore_.skyTop;
  settings.skyHorizonColor = settingsBefore_.skyHorizon;
  settings.ambientSkyColor = settingsBefore_.ambientSky;
  settings.ambientGroundColor = settingsBefore_.ambientGround;
  settings.fogColor = settingsBefore_.fog;
  settings.sunDisc = sunDiscBefore_;
  settings.sunDiscColor = sunDiscColorBefore_;
}

void SkyManager::Update() {
  // A clock set to run backwards by a map's tuning holds still instead.
  advance(std::max(0.0, static_cast<double>(Time::deltaTime()) * gameMinutesPerSecond));
  applyLook();
}

void SkyManager::advance(double minutes) {
  for (int hours = 0; hours < kMostHoursPerFrame; ++hours) {
    // Floor plus one makes a clock that stands exactly on an hour aim for the next. From 659.5
    // with 1 minute to add, half a minute reaches 660, the hour is announced, and the next turn
    // ends at 660.5.
    const double nextHour = (std::floor(minuteOfDay_ / 60.0) + 1.0) * 60.0;
    if (minuteOfDay_ + minutes < nextHour) {
      minuteOfDay_ += minutes;
      return;
    }
    minutes -= nextHour - minuteOfDay_;
    // Midnight turns 1440 into 0. The clock must be moved before passHour, because handlers ask
    // GetHour.
    minuteOfDay_ = std::fmod(nextHour, kMinutesPerDay);
    passHour();
  }
}

void SkyManager::passHour() {
  // Comes first, so that onHourPassed handlers already read the new IsNight.
  announceDayOrNight();
  onHourPassed.raise();
}

void SkyManager::announceDayOrNight() {
  const bool nightNow = isNightHour(GetHour());
  if (nightNow == night_) return;
  night_ = nightNow;
  (night_ ? onNight : onDay).raise();
}

void SkyManager::applyLook() {
  look_ = lookAt(hourOfDay());
  RenderSettings& settings = RenderSettings::current();
  settings.skyTopColor = look_.skyTop;
  settings.skyHorizonColor = look_.skyHorizon;
  settings.ambientSkyColor = look_.ambientSky;
  settings.ambientGroundColor = look_.ambientGround;
  settings.fogColor = look_.fog;
  // Must run before the disc is coloured, as it sets sunUp_ and lightColor_.
  applyLight(towardsSunAt(hourOfDay(), noonElevation));
  settings.sunDisc = true;
  settings.sunDiscColor = sunUp_ ? lightColor_ : moonDiscColor;
}

void SkyManager::applyLight(Vector3 towardsSun) {
  sunUp_ = towardsSun.y >= 0.0f;
  towardsLight_ = sunUp_ ? towardsSun : -towardsSun;
  // Rounding can push y slightly past 1, where asin would give NaN.
  const float elevation = std::asin(std::clamp(towardsLight_.y, -1.0f, 1.0f)) * kDegrees;
  // The light fades to nothing at the horizon, which hides the jump in direction when sun and moon
  // change over: half strength at 3 degrees, full from 6.
  const float rising = smoothStep(0.0f, 6.0f, elevation);
  lightColor_ =
      sunUp_ ? Color::lerp(lowSunColor, noonSunColor, smoothStep(0.0f, 25.0f, elevation)) : moonColor;
  lightIntensity_ = (sunUp_ ? sunIntensity : moonIntensity) * rising;
  Light* light = sun.get();
  if (light == nullptr) return;
  light->color = lightColor_;
  light->intensity = lightIntensity_;
  light->transform().setRotation(Quaternion::lookRotation(-towardsLight_));
}

SkyLook SkyManager::lookAt(float hour) const {
  for (std::size_t i = 0; i + 1 < std::size(kLookOfDay); ++i) {
    const LookAtHour& from = kLookOfDay[i];
    const LookAtHour& to = kLookOfDay[i + 1];
    if (hour < to.hour) {
      // At 6.75 the rows are 6 and 7.5, so the blend is 0.75 / 1.5, halfway from dusk to day.
      return SkyLook::lerp(this->*from.look, this->*to.look, (hour - from.hour) / (to.hour - from.hour));
    }
  }
  // Reached when a time just before midnight rounds up to 24 as a float.
  return nightLook;
}

}  // namespace dogsim
