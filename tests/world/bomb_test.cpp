#include <ostream>

#include "content/cameras/dog_camera_rigs.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_follow.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "support/ui_driver.h"
#include "world/bomb_control.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

constexpr Vector3 kBombAt{0.0f, 0.0f, 0.0f};

class Bomb : public ZoneFixture {
 protected:
  Bomb() {
    rig = dog_camera_rigs::buildRig("CameraDriven", false);
    rig->follow = &dog->transform();
    rig->lookAt = &dog->transform();
    rig->animatedTarget = dog->getComponent<Animator>();
    rig->gameObject().setActive(true);
    bombObject = &Place("World/Zones/Bomb", kBombAt);
    bomb = bombObject->getComponent<BombControl>();
    restingOffset = bomb->VirtualCameraFollow->followOffset;
  }

  std::string Timer() const { return bomb->TimeMesh->text(); }
  static bool Exploded() { return GameObject::find("BombExplosion(Clone)") != nullptr; }
  static std::string PanelTime() { return UiDriver::findActive("TimeText")->getComponent<Text>()->text(); }

  StateDrivenCamera* rig = nullptr;
  GameObject* bombObject = nullptr;
  BombControl* bomb = nullptr;
  Vector3 restingOffset;
};

TEST(BombTimer, TheTimerShowsMinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case c : {Case{180, "03:00"}, Case{179, "02:59"}, Case{65, "01:05"}, Case{60, "01:00"},
                       Case{10, "00:10"}, Case{9, "00:09"}, Case{0, "00:00"}}) {
    EXPECT_EQ(BombControl::TimerText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(Bomb, TheExplosionClearsItselfAwayAfterItsLifeTime) {
  Resources::Instantiate(Resources::Load("World/Zones/BombExplosion"), {5.0f, 0.0f, 5.0f},
                         Quaternion::identity());
  Seconds(BombControl::kExplosionSeconds - 0.1f);
  EXPECT_TRUE(Exploded());
  Seconds(0.2f);
  EXPECT_FALSE(Exploded());
}

TEST_F(Bomb, LeftAloneItExplodesThreeMinutesAfterTheMapStarts) {
  t.seconds(170.1f, 0.1f);
  EXPECT_EQ(Timer(), "00:10");
  EXPECT_TRUE(bomb->RedLight->enabled()) << "the light warns in the last half minute";
  t.seconds(1.0f, 0.1f);
  EXPECT_EQ(Timer(), "00:09");
  t.seconds(8.6f, 0.1f);
  EXPECT_FALSE(Exploded());
  EXPECT_EQ(Heard("Bomb(Clone):1"), 0);
  t.seconds(0.5f, 0.1f);
  EXPECT_TRUE(Exploded());
  EXPECT_TRUE(bomb->resolved());
  EXPECT_EQ(Heard("Bomb(Clone):1"), 1);
  EXPECT_EQ(Heard("Bomb(Clone):0"), 0);
  t.seconds(4.5f, 0.1f);
  EXPECT_FALSE(Exploded()) << "the explosion clears away";
}

TEST_F(Bomb, TheDogAtTheBombGetsTheWirePanelAndACloseCamera) {
  EXPECT_FALSE(Showing("Panel_Bomb"));
  MoveDog(kBombAt);
  ASSERT_TRUE(Showing("Panel_Bomb"));
  EXPECT_FALSE(Input::touchControlsShown());
  EXPECT_EQ(rig->follow.get(), &bombObject->transform());
  EXPECT_EQ(rig->lookAt.get(), &bombObject->transform());
  EXPECT_EQ(bomb->VirtualCameraFollow->followOffset, (Vector3{0.0f, 3.0f, 0.5f}));
  Seconds(1.0f);
  EXPECT_EQ(PanelTime(), "Time  " + Timer());
}

using BombInAMapWithACanvas = ZoneFixture;

TEST_F(BombInAMapWithACanvas, TheBombStillOpensItsOwnPanel) {
  GameObject::create("Canvas");
  Place("World/Zones/Bomb", kBombAt);
  MoveDog(kBombAt);
  EXPECT_TRUE(Showing("Panel_Bomb"));
}

struct WireCase {
  const char* wire;
  bool explodes;
};

void PrintTo(const WireCase& c, std::ostream* os) { *os << c.wire; }

class BombWires : public Bomb, public ::testing::WithParamInterface<WireCase> {};

TEST_P(BombWires, OnlyWireTwoDefusesAndEitherWayThePanelStaysShut) {
  const WireCase c = GetParam();
  MoveDog(kBombAt);
  ASSERT_TRUE(Click(c.wire));
  EXPECT_TRUE(bomb->resolved());
  EXPECT_EQ(Exploded(), c.explodes);
  EXPECT_EQ(Heard("Bomb(Clone):1"), c.explodes ? 1 : 0);
  EXPECT_EQ(Heard("Bomb(Clone):0"), c.explodes ? 0 : 1);
  EXPECT_FALSE(Showing("Panel_Bomb"));
  EXPECT_TRUE(Input::touchControlsShown());
  EXPECT_EQ(rig->follow.get(), &dog->transform());
  EXPECT_EQ(rig->animatedTarget.get(), dog->getComponent<Animator>());
  EXPECT_EQ(bomb->VirtualCameraFollow->followOffset, restingOffset);
  MoveDogAway();
  MoveDog(kBombAt);
  EXPECT_FALSE(Showing("Panel_Bomb")) << "a resolved bomb opens no panel";
  const std::string stopped = Timer();
  t.seconds(10.0f, 0.1f);
  EXPECT_EQ(Timer(), stopped) << "the countdown has ended";
  EXPECT_EQ(Heard("Bomb(Clone):1"), c.explodes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wires, BombWires,
                         ::testing::Values(WireCase{"Wire1", true}, WireCase{"Wire2", false},
                                           WireCase{"Wire3", true}));

}  // namespace
}  // namespace dogsim::test
