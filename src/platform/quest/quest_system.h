#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/ref.h"
#include "platform/quest/quest_list_container.h"
#include "platform/quest/quest_state.h"

namespace dogsim {

class Engine;
class Quest;

/// The quests of a run by id: every giver and journal that has woken up,
/// and a change count that screens watch to know when to redraw.
class QuestSystem final : public EngineModule {
 public:
  explicit QuestSystem(Engine& engine);

  /// The running engine's quest system (created on first use); null without an engine.
  static QuestSystem* current();

  void addContainer(QuestListContainer& container);
  void removeContainer(QuestListContainer& container);
  /// The givers or the questers (journals) that are known, oldest first.
  std::vector<QuestListContainer*> containers(QuestListContainer::Role role) const;

  /// The running copy of a quest: the one in a journal, an active one
  /// before one that is over; null when no journal holds it.
  Quest* findRunningQuest(std::string_view questId) const;
  /// The state of the running copy, else of a giver's quest; none when
  /// nothing holds a quest of that id.
  std::optional<QuestState> questState(std::string_view questId) const;
  /// Sets the state of every quest of that id, in givers and journals, or
  /// with a quester id only of the copies that quester holds. Returns how
  /// many were set; none found is logged.
  int setQuestState(std::string_view questId, QuestState state, std::string_view questerId = {});

  /// Holds a quest taken out of its list until the next frame, so one
  /// removed from inside its own announcement is not destroyed under it.
  void keepUntilNextFrame(std::shared_ptr<Quest> quest) { retired_.push_back(std::move(quest)); }
  void frameBegin() override { retired_.clear(); }

  /// Grows with every change of any quest or quest list.
  std::uint64_t revision() const { return revision_; }
  void noteChange() { ++revision_; }

 private:
  std::vector<Ref<QuestListContainer>> containers_;
  std::vector<std::shared_ptr<Quest>> retired_;
  std::uint64_t revision_ = 0;
};

}  // namespace dogsim
