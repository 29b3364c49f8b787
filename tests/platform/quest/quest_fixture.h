#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/quest/message_listener.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// A wolf hunt as a map would define it: "Wolves" counts "Killed" messages
/// with the parameter "Wolf" up to a goal of five; five wolves lead to
/// success, and the offer shows 50 Coins and 20 XP.
QuestDefinition WolfHunt(std::string id = "WolfHunt");

/// One "Quest State Changed" message as a listener heard it.
struct StateChange {
  std::string questId;
  std::string questerId;
  int state;
  bool operator==(const StateChange&) const = default;
};

/// Writes down every "Quest State Changed" message.
class StateChangeLog final : public MessageListener {
 public:
  StateChangeLog();
  void OnMessage(const MessageArgs& message) override;
  std::vector<StateChange> changes;
};

/// A fresh engine with a giver on "Farmer" and a journal on "Dog" (tagged
/// "Player"), and a wolf whose message sender reports its death.
class QuestFixture : public ::testing::Test {
 protected:
  QuestFixture();

  /// A quest of that definition in the giver's list.
  Quest& Offer(QuestDefinition definition);
  /// The journal asks the giver for the quest.
  bool Accept(Quest& offered) { return journal->acceptQuest(*giver, offered); }
  /// The wolf's sender reports `count` deaths.
  void KillWolves(int count);

  TestEngine env;
  QuestGiver* giver = nullptr;
  QuestJournal* journal = nullptr;
  StateChangeLog stateChanges;
};

}  // namespace dogsim::test
