/*
 * Keeps a register of the quest containers and answers questions by quest id across them.
 * Containers enter and leave by themselves, and are held as Refs that are tested before use.
 * Lookups prefer a quester's copy to a giver's original. A state change first collects its targets
 * and then applies the state to each.
 */
#include "platform/quest/quest_system.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/quest/quest.h"

namespace dogsim {

QuestSystem::QuestSystem(Engine& /*engine*/) {}

// Null when no engine is current, so callers test the result before using it.
QuestSystem* QuestSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? &engine->module<QuestSystem>() : nullptr;
}

void QuestSystem::addContainer(QuestListContainer& container) {
  // Empty references are swept out on this occasion; a container that is added twice is still
  // listed once.
  std::erase_if(containers_, [](const Ref<QuestListContainer>& c) { return !c; });
  if (std::find(containers_.begin(), containers_.end(), &container) == containers_.end()) {
    containers_.emplace_back(&container);
  }
  noteChange();
}

void QuestSystem::removeContainer(QuestListContainer& container) {
  std::erase_if(containers_, [&](const Ref<QuestListContainer>& c) { return !c || c == &container; });
  noteChange();
}

std::vector<QuestListContainer*> QuestSystem::containers(QuestListContainer::Role role) const {
  std::vector<QuestListContainer*> out;
  for (const Ref<QuestListContainer>& container : containers_) {
    if (container && container->role() == role) out.push_back(container.get());
  }
  return out;
}

// An active quest in any journal wins; otherwise the first one of that id is returned, whatever
// its state. With a failed copy in one journal and an active copy in a later one, the active copy
// is returned.
Quest* QuestSystem::findRunningQuest(std::string_view questId) const {
  Quest* found = nullptr;
  for (QuestListContainer* journal : containers(QuestListContainer::Role::Quester)) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      if (quest->id() != questId) continue;
      if (quest->state() == QuestState::Active) return quest.get();
      if (found == nullptr) found = quest.get();
    }
  }
  return found;
}

std::optional<QuestState> QuestSystem::questState(std::string_view questId) const {
  // The copy's state hides the giver's: while a quester runs the quest, the answer is Active even
  // if the giver's original is waiting to start.
  if (const Quest* running = findRunningQuest(questId)) return running->state();
  for (QuestListContainer* giver : containers(QuestListContainer::Role::Giver)) {
    if (const Quest* quest = giver->findQuest(questId)) return quest->state();
  }
  return std::nullopt;
}

int QuestSystem::setQuestState(std::string_view questId, QuestState state, std::string_view questerId) {
  // Shared pointers keep the targets alive even if a listener removes one from its list before its
  // turn.
  std::vector<std::shared_ptr<Quest>> targets;
  for (QuestListContainer* journal : containers(QuestListContainer::Role::Quester)) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      if (quest->id() == questId && (questerId.empty() || quest->questerId() == questerId)) {
        targets.push_back(quest);
      }
    }
  }
  for (QuestListContainer* giver : containers(QuestListContainer::Role::Giver)) {
    // Naming a quester limits the change to that quester's copies; the givers' originals change
    // only when the id is empty.
    if (!questerId.empty()) break;
    for (const std::shared_ptr<Quest>& quest : giver->questList()) {
      if (quest->id() == questId) targets.push_back(quest);
    }
  }
  if (targets.empty()) Log::warning("QuestSystem: no quest " + std::string(questId) + " to set");
  // Collected first: a state change may run listeners that change the lists.
  for (const std::shared_ptr<Quest>& quest : targets) quest->setState(state);
  // Counts the quests that matched, including those that already had the state.
  return static_cast<int>(targets.size());
}

}  // namespace dogsim
