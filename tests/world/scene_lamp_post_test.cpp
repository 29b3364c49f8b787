/*
 * Checks that a lamp post follows day and night. Where a sky is used it is made first; the lamp is
 * then placed and given one frame, in which it takes its state from the hour and joins the sky's
 * onNight and onDay events, which switch it from then on. One helper compares the lamp's flag with
 * each beam's light, mesh and glow, so no part can disagree unnoticed.
 */
#include "world/scene_lamp_post.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/volumetric_light_beam.h"
#include "world/sky_fixture.h"

namespace dogsim::test {
namespace {

class SceneLampPostTest : public SkyFixture {
 protected:
  /// A lamp post from its template, after its first frame.
  SceneLampPost& PlaceLamp() {
    GameObject* object = Resources::Instantiate(Resources::Load("World/Items/LampPost"));
    t.frames(1);
    return *object->getComponent<SceneLampPost>();
  }

  /// Every beam of the lamp shines (and draws) exactly when `lit`.
  static void ExpectBeams(const SceneLampPost& lamp, bool lit) {
    // Without this an empty list would skip the loop and pass with nothing checked.
    ASSERT_FALSE(lamp.lampPosts.empty());
    EXPECT_EQ(lamp.isBright, lit);
    for (const Ref<VolumetricLightBeam>& beam : lamp.lampPosts) {
      EXPECT_EQ(beam->isOn(), lit);
      EXPECT_EQ(beam->getComponent<MeshRenderer>()->enabled(), lit);
      EXPECT_EQ(beam->glow->activeSelf(), lit);
    }
  }
};

TEST_F(SceneLampPostTest, ALampStartsLitOnlyOutsideTheDaysWholeHoursSevenToNineteen) {
  struct Row {
    int hour;
    int minute;
    bool lit;
  };
  // The rows sit on both sides of each change: 19:59 still belongs to hour 19 and is day, 20:00 is
  // night, 6:59 is night and 7:00 is day.
  const std::vector<Row> rows = {{19, 59, false}, {20, 0, true},  {6, 59, true},
                                 {7, 0, false},   {12, 0, false}, {0, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.hour) + ":" + std::to_string(row.minute));
    SkyManager& sky = MakeSky(row.hour, row.minute, 0.0f);
    SceneLampPost& lamp = PlaceLamp();
    ExpectBeams(lamp, row.lit);
    // Lamp and sky both go, and a frame runs, so the next row's lamp cannot pick up the old sky.
    Object::Destroy(&lamp.gameObject());
    Object::Destroy(&sky.gameObject());
    t.frames(1);
  }
}

TEST_F(SceneLampPostTest, TheLampLightsWhenNightBeginsAndGoesOutWhenDayBegins) {
  SkyManager& sky = MakeSky(19, 59);
  SceneLampPost& lamp = PlaceLamp();
  ExpectBeams(lamp, false);
  // The clock runs one game minute a second here, so 20:00 falls between the samples at 0.9 s and
  // 1.1 s.
  t.seconds(0.9f);
  ExpectBeams(lamp, false);
  t.seconds(0.2f);
  ExpectBeams(lamp, true);
  // Now an hour passes each second, so the eleven hours from 20:00 to 07:00 take about 11 s; the
  // samples lie just before and just after.
  sky.gameMinutesPerSecond = 60.0f;
  t.seconds(10.9f);  // 06:59
  ExpectBeams(lamp, true);
  t.seconds(0.2f);
  ExpectBeams(lamp, false);
}

TEST_F(SceneLampPostTest, NightAndDayActionsOnlyActOnAChange) {
  MakeSky(12, 0, 0.0f);
  SceneLampPost& lamp = PlaceLamp();
  lamp.OnDayActions();
  ExpectBeams(lamp, false);
  lamp.OnNightActions();
  lamp.OnNightActions();
  ExpectBeams(lamp, true);
  // A beam switched by hand stays as it is while the lamp thinks it is lit.
  lamp.lampPosts.front()->switchOff();
  // The lamp already counts as lit, so this call does nothing and the beam stays off. The day call
  // still works because the flag was never cleared.
  lamp.OnNightActions();
  EXPECT_FALSE(lamp.lampPosts.front()->isOn());
  lamp.OnDayActions();
  ExpectBeams(lamp, false);
}

TEST_F(SceneLampPostTest, ALampWithoutAnySkyStaysDark) {
  SceneLampPost& lamp = PlaceLamp();
  ExpectBeams(lamp, false);
  t.seconds(2.0f);
  ExpectBeams(lamp, false);
}

TEST_F(SceneLampPostTest, ARemovedLampStopsListeningToTheSky) {
  SkyManager& sky = MakeSky(19, 59);
  SceneLampPost& lamp = PlaceLamp();
  // The lamp has joined the event by the end of its first frame.
  EXPECT_EQ(sky.onNight.size(), 1u);
  Object::Destroy(&lamp.gameObject());
  t.frames(1);
  EXPECT_TRUE(sky.onNight.empty());
  EXPECT_TRUE(sky.onDay.empty());
  // Lets night fall with the lamp gone; a listener left behind would now be called for a destroyed
  // object.
  t.seconds(2.0f);
  EXPECT_TRUE(sky.IsNight());
}

}  // namespace
}  // namespace dogsim::test
