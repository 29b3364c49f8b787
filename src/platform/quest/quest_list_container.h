#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/quest/quester_info.h"

namespace dogsim {

class Quest;

/// A list of quests on a scene object: a giver's offers or a journal's
/// quests. It is known to the quest system from its Awake to its
/// destruction.
class QuestListContainer : public Component {
 public:
  /// A giver offers the quests of its list; a quester runs copies of them.
  enum class Role { Giver, Quester };

  /// Set in the scene; empty: the object's name.
  std::string id;
  /// Set in the scene; empty: the object's name.
  std::string displayName;

  Role role() const { return role_; }
  /// The id and display name, with the object's name where they are empty.
  QuesterInfo info() const;

  const std::vector<std::shared_ptr<Quest>>& questList() const { return quests_; }
  /// Adds a quest at the end; null is logged and ignored.
  void addQuest(std::shared_ptr<Quest> quest);
  /// False when the quest is not in this list.
  bool removeQuest(const Quest& quest);
  /// The first quest of that id, or null.
  Quest* findQuest(std::string_view questId) const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  explicit QuestListContainer(Role role) : role_(role) {}

 private:
  Role role_;
  std::vector<std::shared_ptr<Quest>> quests_;
};

}  // namespace dogsim
