#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "world/sky_look.h"

namespace dogsim {

class Light;

/// The sky and the time of day of an outdoor map. A game clock runs at
/// `gameMinutesPerSecond` of game time; the sun (a directional light) rises
/// in the east at 06:00, stands highest in the south at noon and sets in
/// the west at 18:00, and the moon lights the night from the opposite side.
/// The sky, ambient and fog colours move from day through dusk to night and
/// back at dawn. Night begins at 20:00 and day at 07:00; each start is
/// announced once, and so is every whole hour that passes. Headless runs
/// keep the same clock and notices; only the drawing is missing.
class SkyManager : public Behaviour {
 public:
  static constexpr int kNightStartHour = 20;
  static constexpr int kDayStartHour = 7;

  /// Game minutes that pass in one second of game time.
  float gameMinutesPerSecond = 1.0f;
  /// The time of day when the map opens.
  int startHour = 10;
  int startMinute = 0;
  /// The light that the sun and the moon drive; without one only the sky
  /// colours change.
  Ref<Light> sun;
  /// The sun's height above the horizon at noon, in degrees.
  float noonElevation = 60.0f;
  Color noonSunColor = Color::hex(0xFFF4E0);
  Color lowSunColor = Color::hex(0xFF9A57);
  float sunIntensity = 1.0f;
  Color moonColor = Color::hex(0x9DB2E8);
  float moonIntensity = 0.45f;
  Color moonDiscColor = Color::hex(0xE8EEFF);
  SkyLook dayLook{Color::hex(0x8EC9F0), Color::hex(0xE6F4FF), Color::hex(0xB4C8DC), Color::hex(0x7A7060),
                  Color::hex(0xE6F4FF)};
  SkyLook duskLook{Color::hex(0x5B5EA6), Color::hex(0xF4A06B), Color::hex(0xB08A8C), Color::hex(0x5E4A48),
                   Color::hex(0xD9967A)};
  SkyLook nightLook{Color::hex(0x0B1330), Color::hex(0x1E2A4F), Color::hex(0x3A4A72), Color::hex(0x1C1E2A),
                    Color::hex(0x1A2340)};

  /// Night begins (20:00).
  Event<> onNight;
  /// Day begins (07:00).
  Event<> onDay;
  /// A whole hour of game time passed; GetHour() tells which it is now.
  Event<> onHourPassed;

  /// The game hour as a whole number, 0..23.
  int GetHour() const;
  /// The minute of the game hour, 0..59.
  int GetMinute() const;
  /// From 20:00 until 07:00.
  bool IsNight() const { return night_; }
  /// Moves the clock to hour:minute (out-of-range values are logged and
  /// wrapped into the day); a change between day and night is announced,
  /// the hours skipped are not.
  void SetTime(int hour, int minute);

  /// True while the sun is above the horizon (06:00 to 18:00); the moon lights the rest.
  bool IsSunUp() const { return sunUp_; }
  /// Where the light comes from: towards the sun by day, the moon by night.
  Vector3 directionToLight() const;
  /// The sun's colour and brightness now (its low orange near the horizon).
  Color sunColor() const { return lightColor_; }
  float lightIntensity() const { return lightIntensity_; }
  /// The sky colours now.
  const SkyLook& currentLook() const { return look_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float hourOfDay() const { return static_cast<float>(minuteOfDay_ / 60.0); }
  void advance(double minutes);
  void passHour();
  void announceDayOrNight();
  /// The sun's direction and the look for the time now, into the light and
  /// the render settings.
  void applyLook();
  void applyLight(Vector3 towardsSun);
  SkyLook lookAt(float hour) const;

  /// Game minutes since midnight, 0 up to 1440.
  double minuteOfDay_ = 0.0;
  bool sunUp_ = true;
  bool night_ = false;
  SkyLook look_;
  Vector3 towardsLight_ = Vector3::up();
  Color lightColor_;
  float lightIntensity_ = 0.0f;
  // The render settings found when the sky took them over, given back when it goes.
  SkyLook settingsBefore_;
  bool sunDiscBefore_ = false;
  Color sunDiscColorBefore_;
};

}  // namespace dogsim
