#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/input/scripted_input_device.h"
#include "support/test_engine.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {
class Camera;
class Player;
}  // namespace dogsim

namespace dogsim::test {

/// A fresh engine with the game's content, a floor of 120 x 120 tagged
/// "Floor" with its walkable surface (animals left out of the bake), a
/// camera high above that sees all of it, and a scripted stick. Frames are
/// 0.02 s, one physics step each.
class WildAnimalFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  WildAnimalFixture();

  /// A copy of the animal template at `position`, after one frame.
  SceneWildAnimalAction& SpawnAnimal(std::string_view templatePath, Vector3 position);
  /// The first roster dog's outdoor template at `position`, facing +Z, after one frame.
  Player& SpawnDog(Vector3 position);
  /// The outdoor HUD, which pays the coins.
  void SpawnHud();
  void Steps(int count) { t.frames(count, kStep); }
  void Seconds(float seconds) { t.seconds(seconds, kStep); }
  static void Unlock(std::string_view rewardId);

  TestEngine t;
  ScriptedInputDevice& input;
  Camera* camera = nullptr;
};

}  // namespace dogsim::test
