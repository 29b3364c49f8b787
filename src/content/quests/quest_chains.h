#pragma once

#include <string>
#include <vector>

#include "platform/engine/vector3.h"
#include "platform/quest/quest_definition.h"

namespace dogsim {

/// A place a quest sends the dog to: a volume that reports "Reach" with
/// the place's name once the dog walks in.
struct QuestPlace {
  std::string name;
  Vector3 position;
  float radius = 3.0f;
};

/// One map's quests in chain order, the giver's name and its objective volumes.
struct QuestChain {
  std::string mapName;
  std::string giverName;
  std::vector<QuestDefinition> quests;
  std::vector<QuestPlace> places;
};

QuestChain townQuestChain();
QuestChain lakesideQuestChain();
QuestChain snowValleyQuestChain();

}  // namespace dogsim
