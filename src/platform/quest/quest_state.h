#pragma once

#include <cstdint>
#include <string_view>

namespace dogsim {

/// Where a quest stands. The numbers are part of the message "Quest State
/// Changed" and of the saved byte format.
enum class QuestState : std::uint8_t {
  WaitingToStart = 0,
  Active = 1,
  Successful = 2,
  Failed = 3,
  Abandoned = 4,
  Disabled = 5,
};
inline constexpr int kQuestStateCount = 6;

/// Where a node of a quest stands: not reached yet, checking its
/// conditions, or passed.
enum class QuestNodeState : std::uint8_t {
  Inactive = 0,
  Active = 1,
  True = 2,
};
inline constexpr int kQuestNodeStateCount = 3;

/// "WaitingToStart", "Active", ... for log lines.
std::string_view questStateName(QuestState state);
/// Successful, failed or abandoned: the quest is over for its quester.
constexpr bool isFinished(QuestState state) {
  return state == QuestState::Successful || state == QuestState::Failed || state == QuestState::Abandoned;
}

}  // namespace dogsim
