#pragma once

#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/quest/quest_list_container.h"

namespace dogsim {

class QuestGiverDialogue;
class QuestJournal;

/// Offers its quests to questers. It can offer a quest of its own list that
/// is waiting to start, has been given away fewer times than its limit, is
/// past its cool-down and whose offer conditions hold; giving it away puts
/// a fresh, active copy into the quester's quest list.
class QuestGiver final : public QuestListContainer {
 public:
  QuestGiver() : QuestListContainer(Role::Giver) {}

  /// Why the quest cannot be offered now, or empty when it can.
  std::string offerRefusal(const Quest& quest) const;
  bool canOfferQuest(const Quest& quest) const { return offerRefusal(quest).empty(); }

  /// Gives a fresh copy of `quest` to the quester: the copy goes into
  /// `questerQuestList` (in place of a finished copy of the same quest) and
  /// becomes active; the giver's quest counts one more acceptance. Refused
  /// with a log line when the quest cannot be offered now or the quester
  /// already runs it.
  bool giveQuestToQuester(Quest& quest, const QuesterInfo& quester, QuestListContainer& questerQuestList);
  /// The quests of this giver that it can offer now and the list does not run.
  std::vector<Quest*> offerableQuestsFor(const QuestListContainer& questerQuestList) const;

  /// Opens this giver's dialogue with the journal of the object tagged
  /// "Player" (else any journal); without one it is logged and nothing opens.
  void startDialogueWithPlayer();
  /// Opens this giver's dialogue with that journal (built on first use).
  void startDialogue(QuestJournal& journal);
  QuestGiverDialogue* dialogue() const { return dialogue_.get(); }

 private:
  bool owns(const Quest& quest) const;
  std::string conditionRefusal(const Quest& quest) const;

  Ref<QuestGiverDialogue> dialogue_;
};

}  // namespace dogsim
