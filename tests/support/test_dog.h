#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "dog/player.h"
#include "dog/player_attack_trigger.h"
#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/scripted_input_device.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// A static box of ground whose top face is centred on `top`.
GameObject* MakeGroundBox(const std::string& name, Vector3 top, Vector3 size, int layer = 0);

/// A trigger box centred on `centre`.
GameObject* MakeVolume(const std::string& name, Vector3 centre, Vector3 size, int layer);

/// The dog the tests play: a capsule body (rotation frozen) on the dog's
/// layer with the stats, the movement controller, a bite trigger at its
/// head and a paw trigger at its front foot.
struct TestDog {
  Ref<GameObject> root;
  Ref<PlayerMoveController> move;
  Ref<Player> stats;
  Ref<Rigidbody> body;
  Ref<PlayerAttackTrigger> bite;
  Ref<GameObject> paw;
};
TestDog MakeTestDog(Vector3 position);

/// A fresh engine with a scripted input device, flat ground at y = 0 and a
/// dog on it. Frames are 0.02 s, one physics step each.
class DogFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  DogFixture();

  /// Places the dog and runs its first frame.
  void SpawnDog(Vector3 position = {0.0f, 0.0f, 0.0f});
  void Steps(int count) { t.frames(count, kStep); }
  void Seconds(float seconds) { t.seconds(seconds, kStep); }
  /// Stores the level reward as unlocked.
  static void Unlock(std::string_view rewardId);
  Vector3 DogPosition() const { return dog.root->transform().position(); }

  TestEngine t;
  ScriptedInputDevice& input;
  TestDog dog;
};

}  // namespace dogsim::test
