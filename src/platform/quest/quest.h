#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quest/message_listener.h"
#include "platform/quest/quest_counter.h"
#include "platform/quest/quest_definition.h"
#include "platform/quest/quest_node.h"
#include "platform/quest/quest_progress.h"

namespace dogsim {

/// A quest at run time: its definition, shared by every copy, and its own
/// progress. A giver holds the quests it offers; giving one away puts a
/// fresh copy into the quester's journal, and that copy is the one that
/// runs: while it is active its counters follow their messages and its
/// nodes lead it to success or failure.
class Quest final : public MessageListener {
 public:
  /// Sent on every change of state: the quest id as parameter, the quester
  /// id as first value (empty for a giver's quest) and the new state's
  /// number as second value.
  static constexpr std::string_view kStateChangedMessage = "Quest State Changed";

  /// A quest from its definition. Faults in it (counter ranges the wrong
  /// way round, children or counters that do not exist) are logged and
  /// passed over.
  explicit Quest(QuestDefinition definition);
  /// Only for copies: Quest::clone makes them.
  struct CopyKey;
  Quest(const CopyKey& key, std::shared_ptr<const QuestDefinition> definition);
  ~Quest() override;

  /// A fresh copy: waiting to start, counters at their initial values,
  /// nodes inactive, never accepted; the same accept limit.
  std::shared_ptr<Quest> clone() const;

  const QuestDefinition& definition() const { return *definition_; }
  const std::string& id() const { return definition_->id; }
  const std::string& title() const { return definition_->title; }
  const std::string& description() const { return definition_->description; }
  const std::vector<QuestContent>& offerContent() const { return definition_->offerContent; }

  QuestState state() const { return state_; }
  /// Moves to `state` and says so with kStateChangedMessage. Becoming
  /// active enters the start node (or, when nodes have run before, lets the
  /// active ones check again); leaving active stops the counters listening.
  void setState(QuestState state);

  /// How often a giver may give it away; 0 or less: without limit.
  int maxTimes() const { return maxTimes_; }
  void setMaxTimes(int maxTimes);
  /// How often a giver gave it away.
  int timesAccepted() const { return timesAccepted_; }
  /// Game time of the last giving away, or none.
  std::optional<double> lastGivenTime() const { return lastGivenTime_; }
  /// Who holds this copy; empty for a giver's own quest.
  const std::string& questerId() const { return questerId_; }

  std::vector<QuestNode>& nodes() { return nodes_; }
  const std::vector<QuestNode>& nodes() const { return nodes_; }
  std::vector<QuestCounter>& counters() { return counters_; }
  const std::vector<QuestCounter>& counters() const { return counters_; }
  QuestNode* findNode(std::string_view nodeId);
  QuestCounter* findCounter(std::string_view name);

  QuestProgress progress() const;
  /// Why saved progress does not fit this quest, or empty when it does.
  std::string progressFault(const QuestProgress& progress) const;
  /// Puts saved progress back: state, node states and counter values, with
  /// no node checking its conditions yet (turning checking off and on does
  /// that). Progress that does not fit this quest (other counts, values out
  /// of range, unknown states) is refused with a log line, leaving the
  /// quest as it was.
  bool restoreProgress(const QuestProgress& progress);

  void OnMessage(const MessageArgs& message) override;

 private:
  friend class QuestGiver;
  friend class QuestCounter;
  friend class QuestNode;

  static QuestDefinition checked(QuestDefinition definition);
  /// Copies share a definition that was checked once, so only the first logs its faults.
  void buildRuntime(bool logFaults);
  std::vector<QuestNode::Condition> resolveConditions(const QuestNodeDefinition& node, bool logFaults) const;
  std::vector<std::size_t> resolveChildren(const QuestNodeDefinition& node, bool logFaults) const;

  void noteGivenAway(double gameTime);
  void setQuesterId(std::string questerId) { questerId_ = std::move(questerId); }

  void counterChanged();
  void nodePassed(const QuestNode& node);
  void enterNodes();
  void checkActiveNodes();
  void startListening();
  void stopListening();
  void announceState();
  void noteChange() const;

  std::shared_ptr<const QuestDefinition> definition_;
  std::vector<QuestNode> nodes_;
  std::vector<QuestCounter> counters_;
  QuestState state_ = QuestState::WaitingToStart;
  int maxTimes_ = 0;
  int timesAccepted_ = 0;
  std::optional<double> lastGivenTime_;
  std::string questerId_;
};

struct Quest::CopyKey {
 private:
  friend class Quest;
  CopyKey() = default;
};

}  // namespace dogsim
