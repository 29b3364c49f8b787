/*
 * Checks the sky's clock, its notices of night, day and hours, and the light and colours that
 * follow from the time. A sky is built with a start time and a speed, then either frames are run,
 * which pass the hours between, or SetTime jumps straight to a time. The light and the render
 * settings are shared objects that the sky rewrites in place, so values to be compared later are
 * copied first. Listeners are attached after the sky is built and hear only what happens from then
 * on.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "world/sky_fixture.h"

namespace dogsim::test {
namespace {

class SkyManagerTest : public SkyFixture {};

TEST_F(SkyManagerTest, TheClockRunsAtItsGameMinutesPerSecondFromTheStartTime) {
  SkyManager& sky = MakeSky(10, 15, 60.0f);
  // 2.5 s at 60 game minutes a second make 150 minutes, and 10:15 plus 2:30 is 12:45.
  t.seconds(2.5f);
  EXPECT_EQ(sky.GetHour(), 12);
  EXPECT_EQ(sky.GetMinute(), 45);
}

TEST_F(SkyManagerTest, TheClockStopsWithTheGameTimeAndHoldsWhenTunedToRunBackwards) {
  SkyManager& sky = MakeSky(9, 0, 60.0f);
  Time::setTimeScale(0.0f);
  t.seconds(3.0f);
  EXPECT_EQ(sky.GetHour(), 9);
  EXPECT_EQ(sky.GetMinute(), 0);
  // Time has to run again before the speed is made negative, or the clock would stand still for
  // the first reason and the second would go untested. Running backwards for 3 s would have shown
  // 06:00.
  Time::setTimeScale(1.0f);
  sky.gameMinutesPerSecond = -60.0f;
  t.seconds(3.0f);
  EXPECT_EQ(sky.GetHour(), 9);
  EXPECT_EQ(sky.GetMinute(), 0);
}

TEST_F(SkyManagerTest, NightBeginsOnceAtEightAndDayOnceAtSeven) {
  SkyManager& sky = MakeSky(19, 58);
  Notices notices;
  Count(sky, notices);
  t.seconds(1.9f);  // 19:59:54
  EXPECT_EQ(notices.night, 0);
  EXPECT_FALSE(sky.IsNight());
  t.seconds(0.2f);  // 20:00:06
  EXPECT_EQ(notices.night, 1);
  EXPECT_EQ(notices.hours, 1);
  EXPECT_TRUE(sky.IsNight());

  sky.gameMinutesPerSecond = 60.0f;  // on through the night, an hour a second
  t.seconds(10.98f);                 // 06:59
  EXPECT_EQ(notices.day, 0);
  t.seconds(0.05f);  // 07:00
  EXPECT_EQ(sky.GetHour(), 7);
  EXPECT_EQ(notices.night, 1);
  EXPECT_EQ(notices.day, 1);
  // One hour notice came at 20:00. The 11 hours from 21:00 through 07:00 bring the total to 12,
  // with midnight counted like the others.
  EXPECT_EQ(notices.hours, 12);
  EXPECT_FALSE(sky.IsNight());
}

TEST_F(SkyManagerTest, AFrameThatSkipsHoursAnnouncesEachOnceAndAMoreThanADayLongFrameNoMore) {
  SkyManager& sky = MakeSky(18, 30, 60.0f * 60.0f);
  Notices notices;
  Count(sky, notices);
  t.frames(1, 0.25f);  // 15 game hours in one frame: 18:30 to 09:30
  EXPECT_EQ(sky.GetHour(), 9);
  EXPECT_EQ(sky.GetMinute(), 30);
  // The hours crossed are 19 to 23, which are 5, and 0 to 9, which are 10. Night at 20:00 and day
  // at 07:00 both lie on that way and must be announced although no frame ended near them.
  EXPECT_EQ(notices.hours, 15);
  EXPECT_EQ(notices.night, 1);
  EXPECT_EQ(notices.day, 1);

  t.frames(1, 2.0f);  // 120 game hours
  // Of the 120 hours only one day's worth is announced: 24 hour notices, one night and one day on
  // top of the earlier counts.
  EXPECT_EQ(notices.hours, 15 + 24);
  EXPECT_EQ(notices.night, 2);
  EXPECT_EQ(notices.day, 2);
}

TEST_F(SkyManagerTest, SettingTheTimeAnnouncesAChangeOfDayOrNightButNoHours) {
  SkyManager& sky = MakeSky(12, 0);
  Notices notices;
  Count(sky, notices);
  sky.SetTime(23, 10);
  EXPECT_EQ(notices.night, 1);
  // From 23:10 to 2:00 the hour number falls but it remains night, so the count must stay at 1.
  sky.SetTime(2, 0);
  EXPECT_EQ(notices.night, 1);
  sky.SetTime(8, 0);
  EXPECT_EQ(notices.day, 1);
  EXPECT_EQ(notices.hours, 0);
}

TEST_F(SkyManagerTest, ATimeOutsideTheDayIsWrappedIntoItWithAWarning) {
  SkyManager& sky = MakeSky(12, 0);
  // Hours wrap by 24, so 25:30 becomes 1:30. Negative minutes borrow from the day before: 0:00
  // less 15 minutes is 23:45.
  sky.SetTime(25, 30);
  EXPECT_EQ(sky.GetHour(), 1);
  EXPECT_EQ(sky.GetMinute(), 30);
  EXPECT_TRUE(t.log().contains("SkyManager: time 25:30 is not a time of day, using 1:30"));
  sky.SetTime(0, -15);
  EXPECT_EQ(sky.GetHour(), 23);
  EXPECT_EQ(sky.GetMinute(), 45);
}

TEST_F(SkyManagerTest, AMapOpenedAtNightIsNightWithoutANotice) {
  SkyManager& sky = MakeSky(22, 0);
  Notices notices;
  Count(sky, notices);
  // The counters joined after the build, so these frames check that the first updates do not take
  // the opening night for a change.
  t.frames(2);
  EXPECT_TRUE(sky.IsNight());
  EXPECT_EQ(notices.night, 0);
}

/// The sun's light at a time of day.
struct SunAt {
  // Points from the scene to the light, the opposite of the light's forward. Its y is the sine of
  // the light's height above the horizon, x grows to the east and z to the north.
  Vector3 towardsLight;
  Color color;
  float intensity;
  bool sunUp;
};

// Returns copies, because the next SetTime changes the same light and earlier readings would
// change with it. Each reading also checks that the light object really points along the direction
// the sky reports.
SunAt sunAt(SkyManager& sky, int hour, int minute) {
  sky.SetTime(hour, minute);
  const Light& light = *sky.sun;
  EXPECT_LT(Vector3::distance(-light.transform().forward(), sky.directionToLight()), 1e-3f);
  return {sky.directionToLight(), light.color, light.intensity, sky.IsSunUp()};
}

TEST_F(SkyManagerTest, TheSunStandsHighAndWhiteAtNoonAndLowAndOrangeInTheWestAtDusk) {
  SkyManager& sky = MakeSky(12, 0);
  const SunAt noon = sunAt(sky, 12, 0);
  const SunAt dusk = sunAt(sky, 17, 30);
  EXPECT_TRUE(noon.sunUp);
  EXPECT_TRUE(dusk.sunUp);
  // The arcsine of y, turned into degrees, gives the sun's height to compare with the configured
  // noon elevation.
  EXPECT_NEAR(std::asin(noon.towardsLight.y) * 180.0f / 3.14159265f, sky.noonElevation, 0.5f);
  EXPECT_LT(noon.towardsLight.z, 0.0f);  // the noon sun is in the south
  // A y below 0.2 means lower than about 12 degrees. At 17:30 the sun is still up, so this is the
  // last low sunlight and not yet the moon.
  EXPECT_LT(dusk.towardsLight.y, 0.2f);
  EXPECT_LT(dusk.towardsLight.x, -0.9f);  // setting in the west
  // Warmer at dusk: less green and blue against red than at noon.
  EXPECT_LT(dusk.color.b / dusk.color.r, noon.color.b / noon.color.r - 0.3f);
  EXPECT_LT(dusk.intensity, noon.intensity + 1e-4f);
  const SunAt morning = sunAt(sky, 7, 0);
  EXPECT_GT(morning.towardsLight.x, 0.9f);  // rising in the east
}

TEST_F(SkyManagerTest, TheMoonLightsTheNightFromAboveInACoolDimLight) {
  SkyManager& sky = MakeSky(12, 0);
  const SunAt noon = sunAt(sky, 12, 0);
  const SunAt night = sunAt(sky, 0, 0);
  EXPECT_FALSE(night.sunUp);
  // The same light object now stands for the moon. A y above 0.5 puts it more than 30 degrees up,
  // so the night is lit from above and not from below the ground.
  EXPECT_GT(night.towardsLight.y, 0.5f);
  EXPECT_EQ(night.color, sky.moonColor);
  EXPECT_GT(night.color.b, night.color.r);
  EXPECT_LT(night.intensity, noon.intensity * 0.6f);
}

TEST_F(SkyManagerTest, TheSkyColoursAreTheDaysByDayTheNightsByNightAndBlendAtDusk) {
  SkyManager& sky = MakeSky(12, 0);
  // A reference to the live settings, so the checks after each SetTime see the new colours without
  // any frame being run.
  const RenderSettings& settings = RenderSettings::current();
  sky.SetTime(12, 0);
  EXPECT_EQ(settings.skyTopColor, sky.dayLook.skyTop);
  EXPECT_EQ(settings.fogColor, sky.dayLook.fog);
  sky.SetTime(23, 0);
  EXPECT_EQ(settings.skyTopColor, sky.nightLook.skyTop);
  EXPECT_EQ(settings.ambientSkyColor, sky.nightLook.ambientSky);
  sky.SetTime(18, 0);
  const Color dusk = settings.skyHorizonColor;
  // At 18:00 the horizon must match neither the day look nor the dusk look exactly, which shows
  // that the looks are mixed and not switched.
  EXPECT_NE(dusk, sky.dayLook.skyHorizon);
  EXPECT_NE(dusk, sky.duskLook.skyHorizon);
  EXPECT_GT(dusk.r, sky.nightLook.skyHorizon.r);
  EXPECT_TRUE(settings.sunDisc);
}

TEST_F(SkyManagerTest, LeavingTheMapGivesTheNextSceneThePlainSkyBack) {
  // A newly constructed set of settings, made before the sky exists, is the measure for what the
  // next scene should find.
  const RenderSettings before = RenderSettings(t.engine());
  SkyManager& sky = MakeSky(23, 0);
  t.frames(1);
  // Makes sure the night sky did change the settings. If it had not, the comparisons after its
  // removal would pass without anything being restored.
  EXPECT_NE(RenderSettings::current().skyTopColor, before.skyTopColor);
  Object::Destroy(&sky.gameObject());
  // The frame lets the removal take effect, and the sky must not be used after it.
  t.frames(1);
  const RenderSettings& after = RenderSettings::current();
  EXPECT_EQ(after.skyTopColor, before.skyTopColor);
  EXPECT_EQ(after.skyHorizonColor, before.skyHorizonColor);
  EXPECT_EQ(after.ambientSkyColor, before.ambientSkyColor);
  EXPECT_EQ(after.fogColor, before.fogColor);
  EXPECT_FALSE(after.sunDisc);
}

}  // namespace
}  // namespace dogsim::test
