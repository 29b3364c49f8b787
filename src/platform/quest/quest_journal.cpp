/*
 * Sorts the journal's quests by state and passes requests on to the giver. Each query filters the
 * one list when called, so there is no second list to keep in step. Accepting lets the giver add
 * the copy, while abandoning only changes a state, which moves the quest from the active to the
 * finished ones.
 */
#include "platform/quest/quest_journal.h"

#include "platform/engine/log.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal_window.h"

namespace dogsim {

std::vector<Quest*> QuestJournal::activeQuests() const {
  std::vector<Quest*> out;
  for (const std::shared_ptr<Quest>& quest : questList()) {
    if (quest->state() == QuestState::Active) out.push_back(quest.get());
  }
  return out;
}

// A quest that is waiting to start or disabled appears neither here nor among the active ones.
std::vector<Quest*> QuestJournal::finishedQuests() const {
  std::vector<Quest*> out;
  for (const std::shared_ptr<Quest>& quest : questList()) {
    if (isFinished(quest->state())) out.push_back(quest.get());
  }
  return out;
}

// Unlike findQuest, this passes over finished quests of the same id.
Quest* QuestJournal::findActiveQuest(std::string_view questId) const {
  for (const std::shared_ptr<Quest>& quest : questList()) {
    if (quest->id() == questId && quest->state() == QuestState::Active) return quest.get();
  }
  return nullptr;
}

bool QuestJournal::acceptQuest(QuestGiver& giver, Quest& quest) {
  return giver.giveQuestToQuester(quest, info(), *this);
}

bool QuestJournal::abandonQuest(std::string_view questId) {
  Quest* quest = findActiveQuest(questId);
  if (quest == nullptr) {
    Log::warning("QuestJournal " + info().id + ": no active quest " + std::string(questId) + " to abandon");
    return false;
  }
  // The quest stays in the list as a finished one; accepting it again later replaces it.
  quest->setState(QuestState::Abandoned);
  return true;
}

void QuestJournal::showJournalWindow() {
  if (!window_) window_ = &QuestJournalWindow::build();
  window_->open(*this);
}

}  // namespace dogsim
