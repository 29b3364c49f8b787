#pragma once

#include <array>
#include <string_view>

namespace dogsim {

enum class CheckInRewardType {
  CoinsOnly = 0,
  CoinsAndSpeedPotion = 1,
  CoinsAndExpPotion = 2,
  CoinsAndRandomCharacter = 3,
};

struct DayReward {
  int day;
  int coinAmount;
  CheckInRewardType rewardType;
  std::string_view rewardDescription;
};

/// The seven-day check-in ladder, index = day - 1.
struct DailyCheckInConfig {
  static constexpr int TotalDays = 7;
  static const std::array<DayReward, TotalDays> Rewards;

  /// The reward of a ladder day, day 1's for a day outside 1 to 7.
  static const DayReward& RewardOf(int day);
};

}  // namespace dogsim
