#include "platform/quest/quest_system.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"

namespace dogsim {

QuestSystem::QuestSystem(Engine& /*engine*/) {}

QuestSystem* QuestSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? &engine->module<QuestSystem>() : nullptr;
}

void QuestSystem::addContainer(QuestListContainer& container) {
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

template <typename T>
std::vector<T*> QuestSystem::containersOf() const {
  std::vector<T*> out;
  for (const Ref<QuestListContainer>& container : containers_) {
    if (auto* typed = dynamic_cast<T*>(container.get())) out.push_back(typed);
  }
  return out;
}

std::vector<QuestGiver*> QuestSystem::givers() const { return containersOf<QuestGiver>(); }

std::vector<QuestJournal*> QuestSystem::journals() const { return containersOf<QuestJournal>(); }

Quest* QuestSystem::findRunningQuest(std::string_view questId) const {
  Quest* found = nullptr;
  for (QuestJournal* journal : journals()) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      if (quest->id() != questId) continue;
      if (quest->state() == QuestState::Active) return quest.get();
      if (found == nullptr) found = quest.get();
    }
  }
  return found;
}

std::optional<QuestState> QuestSystem::questState(std::string_view questId) const {
  if (const Quest* running = findRunningQuest(questId)) return running->state();
  for (QuestGiver* giver : givers()) {
    if (const Quest* quest = giver->findQuest(questId)) return quest->state();
  }
  return std::nullopt;
}

int QuestSystem::setQuestState(std::string_view questId, QuestState state, std::string_view questerId) {
  std::vector<std::shared_ptr<Quest>> targets;
  for (QuestJournal* journal : journals()) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      if (quest->id() == questId && (questerId.empty() || quest->questerId() == questerId)) {
        targets.push_back(quest);
      }
    }
  }
  for (QuestGiver* giver : givers()) {
    if (!questerId.empty()) break;
    for (const std::shared_ptr<Quest>& quest : giver->questList()) {
      if (quest->id() == questId) targets.push_back(quest);
    }
  }
  if (targets.empty()) Log::warning("QuestSystem: no quest " + std::string(questId) + " to set");
  // Collected first: a state change may run listeners that change the lists.
  for (const std::shared_ptr<Quest>& quest : targets) quest->setState(state);
  return static_cast<int>(targets.size());
}

}  // namespace dogsim
