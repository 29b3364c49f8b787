#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/input/scripted_input_device.h"
#include "platform/quest/message_listener.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// Counts the quest messages of one text.
class QuestMessageCount final : public MessageListener {
 public:
  explicit QuestMessageCount(std::string text);
  ~QuestMessageCount() override;
  QuestMessageCount(const QuestMessageCount&) = delete;
  QuestMessageCount& operator=(const QuestMessageCount&) = delete;

  void OnMessage(const MessageArgs& message) override;
  int count = 0;
};

/// Gives the object a message sender whose message 0 is `text`.
void AddQuestMessage(GameObject& object, const std::string& text);

/// A fresh engine with the dogs' content and flat ground tagged "Floor";
/// the first roster dog as the maps load it (several colliders: its body,
/// its bite and its paws), driven by a scripted stick. Frames are 0.02 s,
/// one physics step each.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  WorldFixture();

  /// Places the roster dog facing +Z and lets it settle.
  GameObject& SpawnDog(Vector3 position = {});
  void Steps(int count) { t.frames(count, kStep); }
  /// Holds the stick at `forward` (−1..1) for `steps` steps, then lets go.
  void Run(float forward, int steps);
  Vector3 DogPosition() const;

  TestEngine t;
  ScriptedInputDevice& input;
  Ref<GameObject> dog;
};

}  // namespace dogsim::test
