#pragma once

#include "platform/engine/ref.h"
#include "platform/quest/quest_window.h"

namespace dogsim {

class QuestJournal;

/// The journal window "QuestJournalWindow": the journal's quests in
/// progress with their counters, then the ones that are over, each with
/// its rewards.
class QuestJournalWindow final : public QuestWindow {
 public:
  /// A new, hidden window in the active scene.
  static QuestJournalWindow& build();
  void open(QuestJournal& journal);
  QuestJournal* journal() const { return journal_.get(); }

 protected:
  void fillList(QuestCardList& list) override;

 private:
  Ref<QuestJournal> journal_;
};

}  // namespace dogsim
