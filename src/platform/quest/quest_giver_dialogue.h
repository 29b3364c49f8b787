#pragma once

#include "platform/engine/ref.h"
#include "platform/quest/quest_window.h"

namespace dogsim {

class QuestGiver;
class QuestJournal;

/// A giver's dialogue with the player, "QuestGiverDialogue": the quests
/// the giver can offer now, each with its rewards and an Accept button,
/// then the giver's quests the journal runs, with their counters.
class QuestGiverDialogue final : public QuestWindow {
 public:
  /// A new, hidden dialogue in the active scene.
  static QuestGiverDialogue& build();
  void open(QuestGiver& giver, QuestJournal& journal);
  QuestGiver* giver() const { return giver_.get(); }
  QuestJournal* journal() const { return journal_.get(); }

 protected:
  void fillList(QuestCardList& list) override;

 private:
  void accept(const std::string& questId);

  Ref<QuestGiver> giver_;
  Ref<QuestJournal> journal_;
};

}  // namespace dogsim
