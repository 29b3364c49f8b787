/*
 * Takes a theme zone from the dog's arrival through its show to the return to the map, and checks
 * what is switched over on the way: HUD, touch controls, cameras, music and the dog's movement.
 * EnterByButton is the usual way in: it moves the dog onto the zone and clicks the button that the
 * HUD then offers. The end comes either by letting the animation and a short delay run out or by a
 * direct call on the zone.
 */
#include "dog/player_move_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "screens/audio_manager.h"
#include "world/theme_enter_control.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

class ThemeZone : public ZoneFixture {
 protected:
  // The base fixture is complete before this initializer runs, so Place can already use the
  // engine. The dog waits far away, so the zone starts empty.
  ThemeZone() : zone(*Place("World/Zones/ThemeZone", {0.0f, 0.0f, 0.0f}).getComponent<ThemeEnterControl>()) {}

  static AudioSource& Music() { return *AudioManager::main->backgroundSource; }
  PlayerMoveController& Move() { return *dog->getComponent<PlayerMoveController>(); }
  void EnterByButton() {
    MoveDog({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(Showing("EnterButton"));
    ASSERT_TRUE(Click("EnterButton"));
  }

  ThemeEnterControl& zone;
};

TEST_F(ThemeZone, TheEnterButtonShowsWhileTheDogIsInTheZone) {
  EXPECT_FALSE(Showing("EnterButton"));
  MoveDog({0.5f, 0.0f, 0.5f});
  EXPECT_TRUE(Showing("EnterButton"));
  EXPECT_EQ(hud->EnterControl.get(), &zone);
  MoveDogAway();
  EXPECT_FALSE(Showing("EnterButton"));
}

TEST_F(ThemeZone, TheEnterButtonPlaysTheZoneWithTheDogAndTheHudAway) {
  // Fetched before entry, because entering disables this camera and a later lookup of the main
  // camera could give another one.
  Camera* mapCamera = Camera::main();
  EnterByButton();
  EXPECT_TRUE(zone.IsPlay);
  EXPECT_EQ(Heard("ThemeZone(Clone):0"), 1);
  EXPECT_FALSE(Showing("EnterButton"));
  EXPECT_FALSE(Showing("MainPanel"));
  EXPECT_FALSE(Input::touchControlsShown());
  EXPECT_FALSE(mapCamera->enabled());
  EXPECT_TRUE(Showing("PlayCamera"));
  EXPECT_FALSE(Move().enabled()) << "the dog is hidden and still";
  EXPECT_TRUE(zone.AniSet->isPlaying());
  EXPECT_TRUE(Music().mute);
}

TEST_F(ThemeZone, TheShowEndsByItselfAndLeavingAddsTwentyHappinessCapped) {
  struct Case {
    float before;
    float after;
  };
  // From 50 the full 20 is added and gives 70; from 90 the sum would be 110 and stops at 100. Both
  // rounds use the same zone, so the second also shows that it can be played again.
  for (const Case c : {Case{50.0f, 70.0f}, Case{90.0f, 100.0f}}) {
    PetCareManager::Instance->happiness = c.before;
    EnterByButton();
    // Half a second past the clip is still inside the one-second delay; the further second below
    // brings it to 1.5 and past the end.
    Seconds(zone.AniSet->clip()->length + 0.5f);
    EXPECT_TRUE(zone.IsPlay) << "the exit button's second has not passed";
    Seconds(1.0f);
    EXPECT_FALSE(zone.IsPlay);
    EXPECT_NEAR(PetCareManager::Instance->happiness, c.after, 0.5f)
        << "from " << c.before << ", less the decay";
    EXPECT_TRUE(Camera::main() != nullptr && Camera::main()->enabled());
    EXPECT_FALSE(Showing("PlayCamera"));
    EXPECT_TRUE(Move().enabled());
    EXPECT_TRUE(Input::touchControlsShown());
    EXPECT_TRUE(Showing("EnterButton")) << "offered again, the dog still stands in the zone";
    EXPECT_TRUE(Showing("MainPanel"));
    EXPECT_FALSE(Music().mute);
    MoveDogAway();
  }
}

TEST_F(ThemeZone, ADogComingBackIntoAPlayingZoneGetsNoButton) {
  EnterByButton();
  MoveDogAway();
  MoveDog({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Showing("EnterButton"));
}

TEST_F(ThemeZone, ASecondEnterWhilePlayingKeepsTheMapCamera) {
  Camera* mapCamera = Camera::main();
  EnterByButton();
  // Calls the zone directly, since the button is hidden during play. If this entry stored the
  // current camera again, leaving would bring back the play camera and the map camera would stay
  // off.
  zone.Enter();
  EXPECT_EQ(Heard("ThemeZone(Clone):0"), 1);
  zone.AdsCall();
  EXPECT_TRUE(mapCamera->enabled());
}

}  // namespace
}  // namespace dogsim::test
