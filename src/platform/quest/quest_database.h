#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dogsim {

class Quest;

/// The quests of one map in a fixed order, as the map's content lists them;
/// the same quest objects its giver offers. A quest's position here is how
/// saved data names it.
struct QuestDatabase {
  std::string name{};
  std::vector<std::shared_ptr<Quest>> questAssets{};
};

}  // namespace dogsim
