/*
 * Walks a dog through an objective volume and checks when the entry sends its quest message and
 * when it pays coins. The table test builds a fresh volume for each row, sets the linked animal's
 * state and walks through twice, so its expected numbers are totals over two entries. Results are
 * read from a message counter and from the change in the stored coins.
 */
#include "quests/quest_send.h"

#include <gtest/gtest.h>

#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/quest/message_sender.h"
#include "screens/explore_ui.h"
#include "support/test_dog.h"
#include "support/world_fixture.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim::test {
namespace {

using State = SceneWildAnimalAction::State;

/// An objective volume ahead of the dog's start, a fleeing-animal
/// candidate without a body, and a HUD to pay through.
class QuestSendTest : public DogFixture {
 protected:
  QuestSendTest() {
    GameObject::create("HUD")->addComponent<ExploreUI>();
    GameObject* stag = GameObject::create("Stag");
    stag->transform().setPosition({0.0f, 0.0f, 20.0f});
    animal = stag->addComponent<SceneWildAnimalAction>();
    SpawnDog({0.0f, 0.0f, -4.0f});
  }
  /// A fresh volume in place of any earlier one.
  void MakeObjective(bool withSender) {
    // The step after Destroy lets the old volume go before another is put in the same place, where
    // both could answer one entry.
    if (send != nullptr) Object::Destroy(&send->gameObject());
    Steps(1);
    GameObject* volume = MakeVolume("Objective", {0.0f, 0.5f, 4.0f}, {4.0f, 2.0f, 2.0f}, GameLayers::Default);
    send = volume->addComponent<QuestSend>();
    send->tiggerLayer = LayerMask(1 << GameLayers::Player);
    if (withSender) volume->addComponent<MessageSender>()->messagesToSend = {{"Reach", "Meadow", {}}};
    Steps(1);
  }
  /// The dog walks into the volume and out again.
  void EnterAndLeave() {
    // The first position is the one given to the volume, the second is where the dog was spawned.
    // Steps after each move let the entry and the exit be noticed separately.
    dog.root->transform().setPosition({0.0f, 0.0f, 4.0f});
    Steps(3);
    dog.root->transform().setPosition({0.0f, 0.0f, -4.0f});
    Steps(3);
  }

  SceneWildAnimalAction* animal = nullptr;
  QuestSend* send = nullptr;
  QuestMessageCount reached{"Reach"};
};

TEST_F(QuestSendTest, EntriesReportAndPayAsTheAnimalAndTheSenderAllow) {
  struct Row {
    const char* what;
    bool animalSet;
    State state;
    bool hasSender;
    int messages;
    int coins;
  };
  // With a sender, two entries give one message and at most one coin, so the second entry does
  // nothing. Without a sender nothing marks the volume as used, and two entries pay 1 + 1 = 2.
  const Row rows[] = {
      {"a place", false, State::Nono, true, 1, 0},
      {"a fleeing animal caught", true, State::Evade, true, 1, 1},
      {"an animal that is not fleeing", true, State::Wander, true, 0, 0},
      {"a fleeing animal without a sender pays every time", true, State::Evade, false, 0, 2},
  };
  for (const Row& row : rows) {
    MakeObjective(row.hasSender);
    send->wildAniaml = row.animalSet ? animal : nullptr;
    animal->m_state = row.state;
    // The counter is shared by the rows, so it starts again at 0 for each; the coins are compared
    // with a fresh baseline for the same reason.
    reached.count = 0;
    const int coins = PlayerPrefsKey::GetGameCoins();
    EnterAndLeave();
    EnterAndLeave();
    EXPECT_EQ(reached.count, row.messages) << row.what;
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, row.coins) << row.what;
  }
}

TEST_F(QuestSendTest, LayersOutsideTheMaskAreIgnored) {
  MakeObjective(true);
  send->tiggerLayer = LayerMask(1 << GameLayers::Enemy);
  EnterAndLeave();
  EXPECT_EQ(reached.count, 0);
  // An entry by an ignored layer must not use the volume up either, so the flag has to stay false.
  EXPECT_FALSE(send->isSended);
}

}  // namespace
}  // namespace dogsim::test
