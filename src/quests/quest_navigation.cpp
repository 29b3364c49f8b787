/*
 * Keeps the navigation marker in step with the active quests. Each frame compares the quest
 * system's revision with the last one handled, and only a difference triggers the walk through the
 * journals and a new target.
 */
#include "quests/quest_navigation.h"

#include "platform/engine/transform.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_system.h"
#include "world/navigation_marker.h"

namespace dogsim {

void QuestNavigation::Update() {
  const QuestSystem* system = QuestSystem::current();
  NavigationMarker* shown = marker.get();
  // Quests change rarely; the marker follows only when something changed.
  if (system == nullptr || shown == nullptr || system->revision() == seenRevision_) return;
  seenRevision_ = system->revision();
  shown->SetTarget(CurrentPlace());
}

Transform* QuestNavigation::CurrentPlace() const {
  // Needs a current quest system, which Update checks before calling.
  const QuestSystem* system = QuestSystem::current();
  for (QuestListContainer* journal : system->containers(QuestListContainer::Role::Quester)) {
    for (const std::shared_ptr<Quest>& quest : journal->questList()) {
      if (quest->state() != QuestState::Active) continue;
      for (const QuestPlace& entry : places) {
        // An active quest with no entry or an empty place is passed over, so a later active quest
        // can supply the target.
        if (entry.questId == quest->id() && entry.place) return entry.place.get();
      }
    }
  }
  return nullptr;
}

}  // namespace dogsim
