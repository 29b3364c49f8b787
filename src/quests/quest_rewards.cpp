/*
 * Turns a quest's offer icons into coin and experience amounts by searching their captions; an
 * amount that no caption names stays zero.
 */
#include "quests/quest_rewards.h"

#include "platform/quest/quest.h"

namespace dogsim {

QuestRewards ReadQuestRewards(const Quest* quest) {
  QuestRewards rewards;
  if (quest == nullptr) return rewards;
  for (const QuestContent& item : quest->offerContent()) {
    if (item.kind != QuestContent::Kind::Icon || item.caption.empty()) continue;
    // The two tests are independent, so one caption can set both amounts.
    if (item.caption.find("Coins") != std::string::npos) rewards.coins = item.count;
    if (item.caption.find("XP") != std::string::npos || item.caption.find("Exp") != std::string::npos) {
      rewards.exp = item.count;
    }
  }
  return rewards;
}

}  // namespace dogsim
