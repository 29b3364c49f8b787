#pragma once

namespace dogsim {

class Quest;

/// What a quest pays on success, as its offer content shows it.
struct QuestRewards {
  int coins = 0;
  int exp = 0;
};

/// Reads the icon items of the offer content: a caption holding "Coins"
/// sets the coins, one holding "XP" or "Exp" the experience, to the item's
/// count; a later item overwrites an earlier one. Null reads nothing.
QuestRewards ReadQuestRewards(const Quest* quest);

}  // namespace dogsim
