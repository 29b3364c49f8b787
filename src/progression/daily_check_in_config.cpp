/*
 * Holds the seven rewards of the check-in ladder and looks one up by its day number.
 */
#include "progression/daily_check_in_config.h"

namespace dogsim {

const std::array<DayReward, DailyCheckInConfig::TotalDays> DailyCheckInConfig::Rewards{{
    {1, 80, CheckInRewardType::CoinsOnly, "80 Coins"},
    {2, 100, CheckInRewardType::CoinsOnly, "100 Coins"},
    {3, 150, CheckInRewardType::CoinsOnly, "150 Coins"},
    {4, 200, CheckInRewardType::CoinsOnly, "200 Coins"},
    {5, 250, CheckInRewardType::CoinsAndSpeedPotion, "250 Coins + Speed Potion"},
    {6, 300, CheckInRewardType::CoinsAndExpPotion, "300 Coins + EXP Potion"},
    {7, 500, CheckInRewardType::CoinsAndRandomCharacter, "500 Coins + Random Character"},
}};

const DayReward& DailyCheckInConfig::RewardOf(int day) {
  // Day 0 or 8 gets the first row, 80 coins, so the index below stays within 0 to 6.
  if (day < 1 || day > TotalDays) return Rewards[0];
  return Rewards[static_cast<std::size_t>(day - 1)];
}

}  // namespace dogsim
