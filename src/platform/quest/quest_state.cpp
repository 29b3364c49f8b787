/*
 * Gives each quest state its name as text, and "Unknown" for a number outside the enum. The views
 * refer to string literals, so they stay valid for the whole run.
 */
#include "platform/quest/quest_state.h"

namespace dogsim {

std::string_view questStateName(QuestState state) {
  switch (state) {
    case QuestState::WaitingToStart:
      return "WaitingToStart";
    case QuestState::Active:
      return "Active";
    case QuestState::Successful:
      return "Successful";
    case QuestState::Failed:
      return "Failed";
    case QuestState::Abandoned:
      return "Abandoned";
    case QuestState::Disabled:
      return "Disabled";
  }
  return "Unknown";
}

}  // namespace dogsim
