/*
 * Keeps an ordered list of shared quests and tells the quest system, when there is one, about
 * additions and removals. Awake registers the container and OnDestroy takes it out again, so the
 * system can search its quests in between.
 */
#include "platform/quest/quest_list_container.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_system.h"

namespace dogsim {

QuesterInfo QuestListContainer::info() const {
  return {id.empty() ? name() : id, displayName.empty() ? name() : displayName};
}

void QuestListContainer::addQuest(std::shared_ptr<Quest> quest) {
  if (!quest) {
    Log::warning("Quest list on " + name() + ": no quest to add");
    return;
  }
  // Ids are not checked for duplicates; findQuest returns the earliest of them.
  quests_.push_back(std::move(quest));
  if (QuestSystem* quests = QuestSystem::current()) quests->noteChange();
}

bool QuestListContainer::removeQuest(const Quest& quest) {
  auto found = std::find_if(quests_.begin(), quests_.end(),
                            [&](const std::shared_ptr<Quest>& q) { return q.get() == &quest; });
  if (found == quests_.end()) return false;
  // Taken out of its slot before the erase, so the quest survives it. The system then holds it
  // until the next frame, which keeps it valid for code that is still using it when the removal
  // happens.
  std::shared_ptr<Quest> removed = std::move(*found);
  quests_.erase(found);
  if (QuestSystem* quests = QuestSystem::current()) {
    quests->keepUntilNextFrame(std::move(removed));
    quests->noteChange();
  }
  return true;
}

Quest* QuestListContainer::findQuest(std::string_view questId) const {
  auto found = std::find_if(quests_.begin(), quests_.end(),
                            [&](const std::shared_ptr<Quest>& q) { return q->id() == questId; });
  return found != quests_.end() ? found->get() : nullptr;
}

void QuestListContainer::Awake() {
  if (QuestSystem* quests = QuestSystem::current()) quests->addContainer(*this);
}

void QuestListContainer::OnDestroy() {
  if (QuestSystem* quests = QuestSystem::current()) quests->removeContainer(*this);
}

}  // namespace dogsim
