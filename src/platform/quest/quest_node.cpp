/*
 * Takes one node of a quest from Inactive through Active to True. Entering a node turns checking
 * on and tests its conditions at once; when they hold, the node reports to its quest through
 * nodePassed. The definition and the counters are reached through the quest pointer and an index,
 * so the quest must outlive its nodes and stay at the same address.
 */
#include "platform/quest/quest_node.h"

#include <algorithm>

#include "platform/quest/quest.h"

namespace dogsim {

QuestNode::QuestNode(Quest& quest, std::size_t index, std::vector<std::size_t> children,
                     std::vector<Condition> conditions)
    : quest_(&quest), index_(index), children_(std::move(children)), conditions_(std::move(conditions)) {}

const QuestNodeDefinition& QuestNode::definition() const { return quest_->definition().nodes[index_]; }

void QuestNode::startConditionChecking() {
  checking_ = true;
  check();
}

bool QuestNode::conditionsHold() const {
  auto holdsHere = [this](const Condition& condition) { return holds(condition); };
  // An Any node without conditions falls through to all_of, which is true for an empty list;
  // any_of would be false and the node could never pass.
  if (definition().conditionMode == ConditionMode::Any && !conditions_.empty()) {
    return std::any_of(conditions_.begin(), conditions_.end(), holdsHere);
  }
  return std::all_of(conditions_.begin(), conditions_.end(), holdsHere);
}

bool QuestNode::holds(const Condition& condition) const {
  // A condition on a counter the quest lacks never holds, so it blocks an All node for good, while
  // an Any node can still pass by another condition.
  if (!condition.counter) return false;
  const QuestCounter& counter = quest_->counters()[*condition.counter];
  // A condition without its own value uses the counter's goal. With a goal of 5, AtLeast fails at
  // 4 and holds at 5; with a value of 3 it holds from 3 on.
  const int target = condition.value.value_or(counter.goal());
  switch (condition.comparison) {
    case CounterComparison::AtLeast:
      return counter.currentValue() >= target;
    case CounterComparison::AtMost:
      return counter.currentValue() <= target;
    case CounterComparison::Equal:
      return counter.currentValue() == target;
  }
  return false;
}

void QuestNode::enter() {
  // A node that is entered a second time keeps its state, so it cannot pass twice this way.
  if (state_ != QuestNodeState::Inactive) return;
  state_ = QuestNodeState::Active;
  quest_->noteChange();
  startConditionChecking();
}

void QuestNode::check() {
  if (!checking_ || state_ != QuestNodeState::Active || quest_->state() != QuestState::Active) return;
  if (!conditionsHold()) return;
  // State and checking change before the quest is told, so a further check of this node during
  // that call stops at the guard above.
  state_ = QuestNodeState::True;
  checking_ = false;
  quest_->nodePassed(*this);
}

void QuestNode::resetTo(QuestNodeState state, bool checking) {
  state_ = state;
  checking_ = checking;
}

}  // namespace dogsim
