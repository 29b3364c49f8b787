/*
 * Lists the ten level rewards in ascending order of level, as plain data that LevelRewardManager
 * walks through.
 */
#include "progression/level_reward_config.h"

namespace dogsim {

// The ids are part of the saved keys, so renaming one loses its stored unlock. The percentages in
// the descriptions are display text only; changing them changes no effect.
const std::array<LevelRewardEntry, LevelRewardConfig::kRewardCount> LevelRewardConfig::Rewards = {{
    {5, "DoubleJump", "Double Jump", "Jump again while in the air"},
    {10, "ExtraCoinsOnKill", "Extra Coins", "Earn +2 bonus coins per kill"},
    {15, "AtkBoost20", "Attack +20%", "Permanently increase attack by 20%"},
    {20, "Dash", "Dash Skill", "Double-tap to dash for 3 seconds"},
    {25, "CritChance", "Critical Strike", "20% chance to deal double damage"},
    {30, "HpRegen", "HP Regen", "Regenerate 1 HP per second"},
    {35, "AtkRange30", "Attack Range +30%", "Permanently increase attack range by 30%"},
    {40, "DecayReduce30", "Decay -30%", "All care stats decay 30% slower"},
    {45, "CoinBoost50", "Coins +50%", "Permanently earn 50% more coins"},
    {50, "LegendTitle", "Legend Title", "Earn the golden Legend title"},
}};

}  // namespace dogsim
