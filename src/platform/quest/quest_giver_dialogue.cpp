/*
 * Lists what a giver offers next to the copies of its quests that the journal runs, and turns a
 * click on an offer into an acceptance. Opening stores the giver and the journal, and filling the
 * list reads both afresh. An offer's callback leads to accept, which goes through the journal back
 * to the giver for the final decision.
 */
#include "platform/quest/quest_giver_dialogue.h"

#include "platform/engine/game_object.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_card_list.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"

namespace dogsim {

QuestGiverDialogue& QuestGiverDialogue::build() {
  return buildHidden<QuestGiverDialogue>("QuestGiverDialogue");
}

void QuestGiverDialogue::open(QuestGiver& giver, QuestJournal& journal) {
  // Both sides are stored before the window is shown, since filling the list adds nothing while
  // either is null.
  giver_ = &giver;
  journal_ = &journal;
  show(giver.info().displayName);
}

void QuestGiverDialogue::fillList(QuestCardList& list) {
  const QuestGiver* giver = giver_.get();
  const QuestJournal* journal = journal_.get();
  if (giver == nullptr || journal == nullptr) return;
  const std::vector<Quest*> offers = giver->offerableQuestsFor(*journal);
  std::vector<const Quest*> running;
  for (const std::shared_ptr<Quest>& quest : giver->questList()) {
    // Takes the journal's copy rather than the giver's quest, because the progress is in the copy.
    if (const Quest* copy = journal->findActiveQuest(quest->id())) running.push_back(copy);
  }
  if (offers.empty() && running.empty()) {
    list.addNote("No quests right now. Come back later.");
    return;
  }
  if (!offers.empty()) list.addHeading("Quests on offer");
  Ref<QuestGiverDialogue> self(this);
  for (const Quest* quest : offers) {
    // The callback runs later, so it holds a Ref and its own copy of the id instead of pointers
    // that may be stale by then.
    list.addQuestCard(*quest, [self, id = quest->id()] {
      if (QuestGiverDialogue* dialogue = self.get()) dialogue->accept(id);
    });
  }
  if (!running.empty()) list.addHeading("In progress");
  for (const Quest* quest : running) list.addQuestCard(*quest);
}

void QuestGiverDialogue::accept(const std::string& questId) {
  QuestGiver* giver = giver_.get();
  QuestJournal* journal = journal_.get();
  if (giver == nullptr || journal == nullptr) return;
  // The giver checks the quest again here, so an offer that lapsed after its card was made is
  // refused.
  if (Quest* quest = giver->findQuest(questId)) journal->acceptQuest(*giver, *quest);
}

}  // namespace dogsim
