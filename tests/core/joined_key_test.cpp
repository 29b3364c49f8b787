#include "core/joined_key.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/storage/player_prefs.h"
#include "progression/level_reward_manager.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

// Keys on both sides of the stack buffer's size read the value stored under the full key.
TEST(JoinedKey, RewardKeysOfEveryLengthReachTheStore) {
  const std::string prefix = "LevelReward_";
  for (std::size_t idLength : {0u, 1u, 51u, 52u, 53u, 200u}) {
    test::TestEngine t;
    const std::string id(idLength, 'x');
    EXPECT_EQ(JoinedKey(prefix, id).view(), prefix + id) << idLength;
    EXPECT_FALSE(LevelRewardManager::IsRewardUnlocked(id)) << idLength;
    PlayerPrefs::setInt(prefix + id, 1);
    EXPECT_TRUE(LevelRewardManager::IsRewardUnlocked(id)) << idLength;
  }
}

}  // namespace
}  // namespace dogsim
