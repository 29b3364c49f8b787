#include "content/quests/quest_chains.h"

#include <utility>

#include "quests/quest_world_relay.h"

namespace dogsim {

namespace {

/// What a chain quest counts towards its goal.
struct Objective {
  std::string counterName;
  std::string shownAs;
  int goal;
  std::string message;
  std::string parameter;
};

struct Reward {
  int coins;
  int exp;
};

/// A quest of the chain: offered once the quest before it is over (this
/// visit or an earlier one), done when its counter reaches the goal.
QuestDefinition ChainQuest(std::string id, std::string title, std::string description, const Objective& goal,
                           Reward reward, const std::string& after) {
  QuestDefinition quest;
  quest.id = std::move(id);
  quest.title = std::move(title);
  quest.description = std::move(description);
  // The journal shows the description itself; the offer adds the rewards.
  quest.offerContent = {QuestContent::icon("Coins", reward.coins), QuestContent::icon("Exp", reward.exp)};
  quest.counters = {{.name = goal.counterName,
                     .displayName = goal.shownAs,
                     .maxValue = goal.goal,
                     .goal = goal.goal,
                     .messages = {{.message = goal.message, .parameter = goal.parameter}}}};
  quest.nodes = {{.id = "start", .kind = QuestNodeKind::Start, .children = {"goal"}},
                 {.id = "goal", .conditions = {{.counter = goal.counterName}}, .children = {"done"}},
                 {.id = "done", .kind = QuestNodeKind::Success}};
  quest.maxTimes = 1;
  if (!after.empty()) {
    quest.offerConditions = {{.questId = after, .states = {QuestState::Successful, QuestState::Abandoned}}};
  }
  return quest;
}

Objective Reach(const std::string& place, const std::string& shownAs) {
  return {"reached", shownAs, 1, "Reach", place};
}

Objective Bones(int count) { return {"bones", "Bones collected", count, "Collect", "Bone"}; }

Objective Animals(int count) {
  return {"animals", "Animals defeated", count, std::string(QuestWorldRelay::kDefeat),
          std::string(QuestWorldRelay::kAnimal)};
}

Objective Rams(int count) {
  return {"rams", "Cars rammed", count, std::string(QuestWorldRelay::kRam),
          std::string(QuestWorldRelay::kCar)};
}

Objective Birds() { return {"birds", "Flocks scared", 1, "Scare", "Birds"}; }

}  // namespace

QuestChain townQuestChain() {
  QuestChain chain{"Town", "Postman Pete", {}, {{"TownSquare", {-6, 0, -44}}, {"PortalPath", {20, 0, -22}}}};
  chain.quests = {
      ChainQuest("Town_Walk", "Morning Walk", "Trot up the road to the square.",
                 Reach("TownSquare", "Square reached"), {20, 10}, ""),
      ChainQuest("Town_Bones", "Bone Collector", "Sniff out three bones around town.", Bones(3), {40, 20},
                 "Town_Walk"),
      ChainQuest("Town_Cars", "Bumper Dog", "Ram the parked cars three times.", Rams(3), {60, 30},
                 "Town_Bones"),
      ChainQuest("Town_Wild", "Wild Visitors", "Chase off two wild animals.", Animals(2), {80, 40},
                 "Town_Cars"),
      ChainQuest("Town_Portal", "The Strange Light", "Find the glowing portal south of the square.",
                 Reach("PortalPath", "Portal found"), {50, 25}, "Town_Wild"),
  };
  return chain;
}

QuestChain lakesideQuestChain() {
  QuestChain chain{
      "Lakeside", "Fisher Flo", {}, {{"LakeShore", {-4, 0, -46}}, {"BoatDock", {10, 0, -8}, 4.0f}}};
  chain.quests = {
      ChainQuest("Lake_Shore", "Down to the Water", "Head up the path towards the lake.",
                 Reach("LakeShore", "Path walked"), {20, 10}, ""),
      ChainQuest("Lake_Dock", "Captain Dog", "Find the boat at the lake's edge.",
                 Reach("BoatDock", "Boat found"), {40, 20}, "Lake_Shore"),
      ChainQuest("Lake_Birds", "Feather Frenzy", "Scare a flock of birds into the sky.", Birds(), {40, 20},
                 "Lake_Dock"),
      ChainQuest("Lake_Bones", "Buried Treasure", "Collect three bones by the lake.", Bones(3), {60, 30},
                 "Lake_Birds"),
      ChainQuest("Lake_Wild", "Lakeside Patrol", "Defeat three wild animals.", Animals(3), {90, 45},
                 "Lake_Bones"),
  };
  return chain;
}

QuestChain snowValleyQuestChain() {
  QuestChain chain{
      "SnowValley", "Ranger Rita", {}, {{"SnowTrail", {-4, 0, -40}}, {"SledStand", {6, 0, -42}, 3.5f}}};
  chain.quests = {
      ChainQuest("Snow_Trail", "Fresh Tracks", "Bound up the snowy trail.",
                 Reach("SnowTrail", "Trail walked"), {20, 10}, ""),
      ChainQuest("Snow_Sled", "Sled Dog", "Find the sled waiting in the snow.",
                 Reach("SledStand", "Sled found"), {40, 20}, "Snow_Trail"),
      ChainQuest("Snow_Bones", "Frozen Bones", "Dig up three bones in the valley.", Bones(3), {60, 30},
                 "Snow_Sled"),
      ChainQuest("Snow_Wild", "Valley Guardian", "Defeat two wild animals.", Animals(2), {80, 40},
                 "Snow_Bones"),
  };
  return chain;
}

}  // namespace dogsim
