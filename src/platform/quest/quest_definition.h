#pragma once

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/quest/quest_content.h"
#include "platform/quest/quest_state.h"

namespace dogsim {

// Every member below has an initialiser, so a definition may name only the
// fields it sets ({.name = "wolves", .goal = 5}) without a warning.

/// How a counter moves when one of its messages arrives.
enum class CounterOperation {
  /// Adds the message's first whole-number value, or 1 when it carries none.
  Add,
  /// Sets the counter to the message's first whole-number value; a message
  /// without one leaves it.
  Set,
};

/// A message that moves a counter: its text and parameter (an empty
/// parameter takes the message with any parameter).
struct CounterMessage {
  std::string message{};
  std::string parameter{};
  CounterOperation operation = CounterOperation::Add;
};

/// A number a quest keeps while it runs, such as animals defeated.
struct QuestCounterDefinition {
  std::string name{};
  /// What the journal calls it; empty: the name.
  std::string displayName{};
  int initialValue = 0;
  int minValue = 0;
  int maxValue = INT_MAX;
  /// The value the player works towards, shown as "value/goal" in the
  /// journal; 0 or less: the counter is not shown.
  int goal = 0;
  std::vector<CounterMessage> messages{};
};

enum class CounterComparison { AtLeast, AtMost, Equal };

/// A test of one counter of the same quest.
struct CounterCondition {
  std::string counter{};
  CounterComparison comparison = CounterComparison::AtLeast;
  /// Compared against; none: the counter's goal.
  std::optional<int> value{};
};

/// Start: entered when the quest becomes active. Step: passes on to its
/// children once its conditions hold. Success and Failure end the quest
/// when they are reached and their conditions hold.
enum class QuestNodeKind { Start, Step, Success, Failure };

enum class ConditionMode {
  /// Every condition must hold (none: the node passes at once).
  All,
  /// One condition must hold (none: the node passes at once).
  Any,
};

struct QuestNodeDefinition {
  std::string id{};
  QuestNodeKind kind = QuestNodeKind::Step;
  std::vector<CounterCondition> conditions{};
  ConditionMode conditionMode = ConditionMode::All;
  /// Ids of the nodes entered when this one passes.
  std::vector<std::string> children{};
};

/// A test of another quest's state before a giver offers a quest, such as
/// "the first quest of the chain is over".
struct QuestStateCondition {
  std::string questId{};
  /// The condition holds when that quest is in one of these states.
  std::vector<QuestState> states{};
};

/// A quest as it is written in code: what it shows, how it runs and when it
/// may be offered. The runtime progress lives in Quest.
struct QuestDefinition {
  std::string id{};
  std::string title{};
  std::string description{};
  /// What the giver shows when offering it, rewards included.
  std::vector<QuestContent> offerContent{};
  std::vector<QuestCounterDefinition> counters{};
  /// The flow, from the Start node (or the first node when there is none).
  std::vector<QuestNodeDefinition> nodes{};
  /// How often a giver may give it away; 0 or less: without limit.
  int maxTimes = 0;
  /// Seconds of game time after a giver gave it away before it offers it again.
  float cooldownSeconds = 0.0f;
  /// All must hold before a giver offers it.
  std::vector<QuestStateCondition> offerConditions{};
};

}  // namespace dogsim
