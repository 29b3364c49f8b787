/*
 * Fills the journal window with cards in two groups, quests in progress and then finished ones.
 * Opening binds a journal and shows the window; each fill asks the journal again, so the cards
 * match the states at that moment.
 */
#include "platform/quest/quest_journal_window.h"

#include "platform/engine/game_object.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_card_list.h"
#include "platform/quest/quest_journal.h"

namespace dogsim {

QuestJournalWindow& QuestJournalWindow::build() {
  return buildHidden<QuestJournalWindow>("QuestJournalWindow");
}

void QuestJournalWindow::open(QuestJournal& journal) {
  journal_ = &journal;
  show("Quest Journal");
}

void QuestJournalWindow::fillList(QuestCardList& list) {
  const QuestJournal* journal = journal_.get();
  // Without a journal the list gets nothing, not even the note.
  if (journal == nullptr) return;
  const std::vector<Quest*> active = journal->activeQuests();
  const std::vector<Quest*> finished = journal->finishedQuests();
  // The note depends on the two groups, not on the whole list: a journal with only disabled quests
  // gets it too.
  if (active.empty() && finished.empty()) {
    list.addNote("No quests yet. Quests you take on show up here.");
    return;
  }
  if (!active.empty()) list.addHeading("In progress");
  for (const Quest* quest : active) list.addQuestCard(*quest);
  if (!finished.empty()) list.addHeading("Finished");
  for (const Quest* quest : finished) list.addQuestCard(*quest);
}

}  // namespace dogsim
