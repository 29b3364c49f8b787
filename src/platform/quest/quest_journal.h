#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/quest/quest_list_container.h"

namespace dogsim {

class QuestGiver;
class QuestJournalWindow;

/// The player's quests: the ones running and the ones that are over, in
/// the order they were accepted.
class QuestJournal final : public QuestListContainer {
 public:
  QuestJournal() : QuestListContainer(Role::Quester) {}

  std::vector<Quest*> activeQuests() const;
  /// Successful, failed and abandoned ones.
  std::vector<Quest*> finishedQuests() const;
  /// The active quest of that id, or null.
  Quest* findActiveQuest(std::string_view questId) const;

  /// Asks the giver for the quest on behalf of this journal.
  bool acceptQuest(QuestGiver& giver, Quest& quest);
  /// Gives up an active quest; false (logged) when none of that id runs.
  bool abandonQuest(std::string_view questId);

  /// Opens the journal window on this journal (built on first use).
  void showJournalWindow();
  QuestJournalWindow* journalWindow() const { return window_.get(); }

 private:
  Ref<QuestJournalWindow> window_;
};

}  // namespace dogsim
