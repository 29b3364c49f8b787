#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/input/scripted_input_device.h"
#include "screens/explore_ui.h"
#include "support/heard_messages.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// An outdoor map as a player meets it: the sound player, ground, the main
/// camera, a care manager, the HUD "OutDoor/UI" and a roster dog, with a scripted stick.
/// Frames are 0.02 s, one physics step each.
class ZoneFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kFarAway = 40.0f;

  ZoneFixture();

  void Steps(int count) { t.frames(count, kStep); }
  void Seconds(float seconds) { t.seconds(seconds, kStep); }
  /// A copy of the template at `at`, telling the quest engine "<name>:0" and
  /// "<name>:1" as its messages 0 and 1; its first frame runs.
  GameObject& Place(const std::string& path, Vector3 at);
  /// Puts the dog at `at` and lets physics notice.
  void MoveDog(Vector3 at);
  void MoveDogAway() { MoveDog({kFarAway, 0.0f, kFarAway}); }
  /// The active object of that name is showing.
  static bool Showing(std::string_view name);
  bool Click(std::string_view name);
  int Heard(const std::string& text) const;

  TestEngine t;
  ScriptedInputDevice& input;
  ExploreUI* hud = nullptr;
  GameObject* dog = nullptr;
  std::map<std::string, std::unique_ptr<HeardMessages>> messages;
};

}  // namespace dogsim::test
