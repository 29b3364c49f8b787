#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/quest/quest_definition.h"

namespace dogsim {

class Quest;

/// A node of a running quest. An active node checks its conditions while
/// its condition checking is on: at once when it is entered or checking is
/// turned on again, and after every change of a counter. When they hold it
/// passes (its state becomes True) and its children are entered, or, for a
/// success or failure node, the quest ends so.
class QuestNode {
 public:
  const QuestNodeDefinition& definition() const;
  const std::string& id() const { return definition().id; }
  QuestNodeKind kind() const { return definition().kind; }
  QuestNodeState state() const { return state_; }

  bool conditionCheckingEnabled() const { return checking_; }
  void stopConditionChecking() { checking_ = false; }
  /// Turns checking on and, for an active node of a running quest, checks now.
  void startConditionChecking();
  /// Whether the conditions hold against the counters now.
  bool conditionsHold() const;

 private:
  friend class Quest;
  struct Condition {
    /// Index of the counter in the quest, or none for a counter the quest lacks.
    std::optional<std::size_t> counter;
    CounterComparison comparison;
    std::optional<int> value;
  };

  QuestNode(Quest& quest, std::size_t index, std::vector<std::size_t> children,
            std::vector<Condition> conditions);
  bool holds(const Condition& condition) const;
  void enter();
  void check();
  /// Sets the state without side effects (a fresh start, a restore).
  void resetTo(QuestNodeState state, bool checking);

  Quest* quest_;
  std::size_t index_;
  std::vector<std::size_t> children_;
  std::vector<Condition> conditions_;
  QuestNodeState state_ = QuestNodeState::Inactive;
  bool checking_ = false;
};

}  // namespace dogsim
