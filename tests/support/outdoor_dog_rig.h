#pragma once

#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/input/scripted_input_device.h"
#include "screens/explore_ui.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {

/// An outdoor map in small: the game's content registered, the HUD
/// "OutDoor/UI", a scripted input device and the first roster dog as the
/// maps load it (tagged "Player", with its sled hitch and reins). Frames are
/// 0.02 s, one physics step each. Ground is the test's to build.
class OutdoorDogRig {
 public:
  static constexpr float kStep = 0.02f;

  OutdoorDogRig();

  /// The dog at `position`, then one frame.
  void SpawnDog(Vector3 position);
  void Steps(int count) { t.frames(count, kStep); }
  void Seconds(float seconds) { t.seconds(seconds, kStep); }
  /// Presses the named HUD button as a player does; false when it is not shown.
  bool Click(std::string_view button) { return ui.click(button); }
  /// True when the named HUD button is shown.
  static bool Shown(std::string_view button) { return UiDriver::findActive(button) != nullptr; }

  GameObject& dog() const { return *dog_.get(); }
  PlayerMoveController& move() const { return *move_.get(); }
  Vector3 DogPosition() const { return dog().transform().position(); }

  TestEngine t;
  ScriptedInputDevice& input;
  UiDriver ui;
  Ref<ExploreUI> hud;

 private:
  Ref<GameObject> dog_;
  Ref<PlayerMoveController> move_;
};

}  // namespace dogsim::test
