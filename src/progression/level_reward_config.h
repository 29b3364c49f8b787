#pragma once

#include <array>
#include <string_view>

namespace dogsim {

/// One reward of the level ladder: the level that unlocks it, its stable id
/// (stored as "LevelReward_" + id) and what the popup shows.
struct LevelRewardEntry {
  int requiredLevel = 0;
  std::string_view rewardId;
  std::string_view displayName;
  std::string_view description;
};

/// The fixed ladder of ten rewards, one every fifth level. The places that
/// use a reward ask `LevelRewardManager::IsRewardUnlocked` with its id.
class LevelRewardConfig {
 public:
  LevelRewardConfig() = delete;

  static constexpr int kRewardCount = 10;
  static const std::array<LevelRewardEntry, kRewardCount> Rewards;
};

}  // namespace dogsim
