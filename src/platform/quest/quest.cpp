/*
 * Runs a quest as a small state machine: messages move counters, each counter change lets the
 * active nodes check their conditions, and a node that passes either ends the quest or enters its
 * children. The constructor mends the definition once and turns the names in it into indexes;
 * clones share that definition but hold their own counters and nodes. Outside a restore, state
 * changes go through setState, which switches listening, announces the state and enters the nodes.
 * A nested call can end the quest at many points, so the loops test state_ again before each step.
 */
#include "platform/quest/quest.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/log.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest_system.h"

namespace dogsim {
namespace {

void warn(const std::string& questId, const std::string& text) {
  Log::warning("Quest " + questId + ": " + text);
}

// The range is mended first because std::clamp is undefined when its low bound exceeds its high
// one. With minimum 10, maximum 5 and initial value 0, the maximum becomes 10, then the initial
// value becomes 10, with a warning for each.
void checkCounter(const std::string& questId, QuestCounterDefinition& counter) {
  if (counter.minValue > counter.maxValue) {
    warn(questId, "counter " + counter.name + " has its range the wrong way round; it keeps its minimum");
    counter.maxValue = counter.minValue;
  }
  const int initial = std::clamp(counter.initialValue, counter.minValue, counter.maxValue);
  if (initial != counter.initialValue) {
    warn(questId,
         "counter " + counter.name + " starts outside its range; it starts at " + std::to_string(initial));
    counter.initialValue = initial;
  }
}

// Only reports; the duplicates stay in the definition. Lookups by name take the first match, so a
// later item of the same name can't be found by it.
template <typename T, typename Key>
void warnDuplicates(const std::string& questId, const std::vector<T>& items, Key key, const char* what) {
  std::set<std::string> seen;
  for (const T& item : items) {
    if (!seen.insert(key(item)).second) {
      warn(questId, std::string("two ") + what + " are called " + key(item));
    }
  }
}

}  // namespace

Quest::Quest(QuestDefinition definition)
    : definition_(std::make_shared<const QuestDefinition>(checked(std::move(definition)))),
      maxTimes_(definition_->maxTimes) {
  buildRuntime(true);
}

// Public because std::make_shared has to reach it; the key it asks for reserves it for clone. The
// definition has been checked by then, so no faults are logged again.
Quest::Quest(const CopyKey& /*key*/, std::shared_ptr<const QuestDefinition> definition)
    : definition_(std::move(definition)), maxTimes_(definition_->maxTimes) {
  buildRuntime(false);
}

Quest::~Quest() = default;

QuestDefinition Quest::checked(QuestDefinition definition) {
  const std::string& id = definition.id;
  if (id.empty()) Log::warning("Quest \"" + definition.title + "\" has no id");
  for (QuestCounterDefinition& counter : definition.counters) checkCounter(id, counter);
  warnDuplicates(
      id, definition.counters, [](const QuestCounterDefinition& c) { return c.name; }, "counters");
  warnDuplicates(
      id, definition.nodes, [](const QuestNodeDefinition& n) { return n.id; }, "nodes");
  if (definition.nodes.empty()) warn(id, "has no nodes, so it never ends by itself");
  // Written as a negated >= so that NaN, for which >= is false, is caught as well; isfinite adds
  // infinity. A cool-down of -5, NaN or infinity becomes 0.
  if (!(definition.cooldownSeconds >= 0.0f) || !std::isfinite(definition.cooldownSeconds)) {
    warn(id,
         "cool-down " + std::to_string(definition.cooldownSeconds) + " is not a length of time; it has none");
    definition.cooldownSeconds = 0.0f;
  }
  return definition;
}

// Counters and nodes are built in definition order, so an index found in the definition also fits
// counters_ and nodes_.
void Quest::buildRuntime(bool logFaults) {
  counters_.reserve(definition_->counters.size());
  for (std::size_t i = 0; i < definition_->counters.size(); ++i) counters_.push_back(QuestCounter(*this, i));
  nodes_.reserve(definition_->nodes.size());
  for (std::size_t i = 0; i < definition_->nodes.size(); ++i) {
    const QuestNodeDefinition& node = definition_->nodes[i];
    nodes_.push_back(
        QuestNode(*this, i, resolveChildren(node, logFaults), resolveConditions(node, logFaults)));
  }
}

std::vector<QuestNode::Condition> Quest::resolveConditions(const QuestNodeDefinition& node,
                                                           bool logFaults) const {
  std::vector<QuestNode::Condition> resolved;
  for (const CounterCondition& condition : node.conditions) {
    auto found = std::find_if(definition_->counters.begin(), definition_->counters.end(),
                              [&](const QuestCounterDefinition& c) { return c.name == condition.counter; });
    std::optional<std::size_t> counter;
    if (found != definition_->counters.end()) {
      counter = static_cast<std::size_t>(found - definition_->counters.begin());
    } else if (logFaults) {
      warn(id(),
           "node " + node.id + " tests counter " + condition.counter + ", which it lacks; that never holds");
    }
    // An unknown counter keeps its place with an empty index. If it were dropped, a node with no
    // other condition would count as having none and pass at once.
    resolved.push_back({counter, condition.comparison, condition.value});
  }
  return resolved;
}

// Searches the definition because nodes_ is still being filled, which also lets a node lead to one
// listed after it. For nodes a, b, c and children {c, x} the result is {2}: the unknown x is left
// out.
std::vector<std::size_t> Quest::resolveChildren(const QuestNodeDefinition& node, bool logFaults) const {
  std::vector<std::size_t> children;
  for (const std::string& child : node.children) {
    auto found = std::find_if(definition_->nodes.begin(), definition_->nodes.end(),
                              [&](const QuestNodeDefinition& n) { return n.id == child; });
    if (found == definition_->nodes.end()) {
      if (logFaults) warn(id(), "node " + node.id + " leads to node " + child + ", which it lacks");
      continue;
    }
    children.push_back(static_cast<std::size_t>(found - definition_->nodes.begin()));
  }
  return children;
}

// The accept limit is copied separately because setMaxTimes may have moved it away from the
// definition's. Counters and nodes are built anew, since each counter points back to its own
// quest.
std::shared_ptr<Quest> Quest::clone() const {
  auto copy = std::make_shared<Quest>(CopyKey{}, definition_);
  copy->maxTimes_ = maxTimes_;
  return copy;
}

void Quest::setState(QuestState state) {
  if (state == state_) return;
  const QuestState previous = state_;
  // Written before anything else is called, so that code reached from the announcement reads the
  // new state and a nested setState compares against it.
  state_ = state;
  if (previous == QuestState::Active) stopListening();
  if (state == QuestState::Active) startListening();
  noteChange();
  announceState();
  // A listener of the announcement may already have moved the quest on.
  if (state == QuestState::Active && state_ == QuestState::Active) enterNodes();
}

// Affects this quest and clones made from it later; the shared definition keeps its own limit.
void Quest::setMaxTimes(int maxTimes) {
  maxTimes_ = maxTimes;
  noteChange();
}

// Returns null when no node has the id. Among duplicates the first wins, as in resolveChildren.
QuestNode* Quest::findNode(std::string_view nodeId) {
  auto found =
      std::find_if(nodes_.begin(), nodes_.end(), [&](const QuestNode& n) { return n.id() == nodeId; });
  return found != nodes_.end() ? &*found : nullptr;
}

QuestCounter* Quest::findCounter(std::string_view name) {
  auto found = std::find_if(counters_.begin(), counters_.end(),
                            [&](const QuestCounter& c) { return c.name() == name; });
  return found != counters_.end() ? &*found : nullptr;
}

// Values are stored by position, without ids or names, so the order of nodes and counters in a
// definition is part of what saved progress means.
QuestProgress Quest::progress() const {
  QuestProgress progress{state_, {}, {}};
  for (const QuestNode& node : nodes_) progress.nodeStates.push_back(node.state());
  for (const QuestCounter& counter : counters_) progress.counterValues.push_back(counter.currentValue());
  return progress;
}

std::string Quest::progressFault(const QuestProgress& progress) const {
  if (static_cast<int>(progress.state) >= kQuestStateCount) return "unknown quest state";
  if (progress.nodeStates.size() != nodes_.size()) {
    return std::to_string(progress.nodeStates.size()) + " node states for " + std::to_string(nodes_.size()) +
           " nodes";
  }
  // Must come before the range loop below, which reads one saved value per counter by index.
  if (progress.counterValues.size() != counters_.size()) {
    return std::to_string(progress.counterValues.size()) + " counter values for " +
           std::to_string(counters_.size()) + " counters";
  }
  for (QuestNodeState state : progress.nodeStates) {
    if (static_cast<int>(state) >= kQuestNodeStateCount) return "unknown node state";
  }
  for (std::size_t i = 0; i < counters_.size(); ++i) {
    const int value = progress.counterValues[i];
    if (value < counters_[i].minValue() || value > counters_[i].maxValue()) {
      return "counter " + counters_[i].name() + " value " + std::to_string(value) + " is out of its range";
    }
  }
  return {};
}

bool Quest::restoreProgress(const QuestProgress& progress) {
  if (std::string fault = progressFault(progress); !fault.empty()) {
    warn(id(), "refused saved progress: " + fault);
    return false;
  }
  const QuestState previous = state_;
  // Everything has been validated by now, so a refusal leaves nothing half restored. resetTo
  // bypasses counterChanged, which keeps nodes from reacting while only some values are back.
  for (std::size_t i = 0; i < counters_.size(); ++i) counters_[i].resetTo(progress.counterValues[i]);
  const bool running = progress.state == QuestState::Active;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const QuestNodeState state = progress.nodeStates[i];
    nodes_[i].resetTo(state, running && state == QuestNodeState::Active);
  }
  // Assigned directly because setState would also enter nodes, and could move the quest on from
  // the progress being restored.
  state_ = progress.state;
  // Listening changes only when the quest crosses into or out of Active; going from Active to
  // Active keeps the existing registrations.
  if (previous == QuestState::Active && !running) stopListening();
  if (running && previous != QuestState::Active) startListening();
  noteChange();
  if (previous != state_) announceState();
  return true;
}

void Quest::OnMessage(const MessageArgs& message) {
  for (QuestCounter& counter : counters_) {
    for (const CounterMessage& trigger : counter.definition().messages) {
      // Tested for each trigger because moving a counter can complete the quest; the remaining
      // counters then keep their values.
      if (state_ != QuestState::Active) return;
      if (trigger.message != message.message) continue;
      if (!trigger.parameter.empty() && trigger.parameter != message.parameter) continue;
      const std::optional<int> value = message.intValue(0);
      // For a counter at 4, a message carrying 3 gives 7 with Add and 3 with Set; without a number
      // Add gives 5 and Set leaves 4.
      if (trigger.operation == CounterOperation::Add) {
        counter.addValue(value.value_or(1));
      } else if (value) {
        counter.setValue(*value);
      }
    }
  }
}

// Only records the event; whether maxTimes_ or the cool-down allows it has to be settled by the
// caller.
void Quest::noteGivenAway(double gameTime) {
  ++timesAccepted_;
  lastGivenTime_ = gameTime;
  noteChange();
}

// Called after the counter holds its new value. In a quest that isn't active the change is still
// noted, but no node is checked.
void Quest::counterChanged() {
  noteChange();
  checkActiveNodes();
}

void Quest::nodePassed(const QuestNode& node) {
  noteChange();
  if (node.kind() == QuestNodeKind::Success) {
    setState(QuestState::Successful);
    return;
  }
  if (node.kind() == QuestNodeKind::Failure) {
    setState(QuestState::Failed);
    return;
  }
  // Children are entered in definition order. If the first leads at once to a Success node, the
  // quest is over and the second is never entered.
  for (std::size_t child : node.children_) {
    if (state_ != QuestState::Active) return;
    nodes_[child].enter();
  }
}

void Quest::enterNodes() {
  // Needed for the fallback below: all_of is true for an empty list, and front() on an empty
  // vector is undefined.
  if (nodes_.empty()) return;
  const bool fresh = std::all_of(nodes_.begin(), nodes_.end(),
                                 [](const QuestNode& n) { return n.state() == QuestNodeState::Inactive; });
  // A node that isn't inactive means the quest has run before, so it resumes where it stood and
  // the start node isn't entered again.
  if (!fresh) {
    for (QuestNode& node : nodes_) {
      if (state_ != QuestState::Active) return;
      if (node.state() == QuestNodeState::Active) node.startConditionChecking();
    }
    return;
  }
  auto start = std::find_if(nodes_.begin(), nodes_.end(),
                            [](const QuestNode& n) { return n.kind() == QuestNodeKind::Start; });
  (start != nodes_.end() ? *start : nodes_.front()).enter();
}

// A node that becomes active during the sweep is reached too if it stands later in the list.
void Quest::checkActiveNodes() {
  for (QuestNode& node : nodes_) {
    if (state_ != QuestState::Active) return;
    if (node.state() == QuestNodeState::Active) node.check();
  }
}

// Without a message system the quest can still be active, but its counters hear nothing, and they
// aren't registered later while it stays active.
void Quest::startListening() {
  MessageSystem* messages = MessageSystem::current();
  if (messages == nullptr) return;
  for (const QuestCounterDefinition& counter : definition_->counters) {
    for (const CounterMessage& trigger : counter.messages) {
      messages->addListener(*this, trigger.message, trigger.parameter);
    }
  }
}

void Quest::stopListening() {
  if (MessageSystem* messages = MessageSystem::current()) messages->removeListener(*this);
}

void Quest::announceState() {
  MessageSystem* messages = MessageSystem::current();
  if (messages == nullptr) return;
  messages->send(std::string(kStateChangedMessage), id(), {questerId_, static_cast<int>(state_)});
}

void Quest::noteChange() const {
  if (QuestSystem* quests = QuestSystem::current()) quests->noteChange();
}

}  // namespace dogsim
