#pragma once

#include <vector>

#include "platform/quest/quest_state.h"

namespace dogsim {

/// What a running quest has done so far, apart from what it is: its state,
/// each node's state and each counter's value, in the definition's order.
struct QuestProgress {
  QuestState state = QuestState::WaitingToStart;
  std::vector<QuestNodeState> nodeStates{};
  std::vector<int> counterValues{};

  bool operator==(const QuestProgress&) const = default;
};

}  // namespace dogsim
