#include <memory>
#include <string>
#include <vector>

#include "content/quests/quest_chains.h"
#include "content/quests/quests_content.h"
#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_database.h"
#include "platform/quest/quest_giver.h"
#include "quests/auto_quest_acceptor.h"
#include "quests/quest_navigation.h"
#include "quests/quest_reward_notice.h"
#include "quests/quest_send.h"
#include "quests/quest_world_relay.h"
#include "quests/save_quest.h"
#include "world/navigation_marker.h"

namespace dogsim {

namespace {

// Tall enough to take in the dog on any slope around the spot.
constexpr float kVolumeHeight = 40.0f;

GameObject* PlaceVolume(GameObject& root, const QuestPlace& place) {
  GameObject* volume = GameObject::create("QuestSend_" + place.name, &root.transform());
  volume->transform().setLocalPosition(place.position);
  auto* box = volume->addComponent<BoxCollider>();
  box->setSize({place.radius * 2.0f, kVolumeHeight, place.radius * 2.0f});
  box->setIsTrigger(true);
  auto* send = volume->addComponent<QuestSend>();
  send->tiggerLayer = LayerMask(1 << GameLayers::Player);
  volume->addComponent<MessageSender>()->messagesToSend = {{"Reach", place.name, {}}};
  return volume;
}

/// The marker points at the volume of each quest that sends the dog to a place.
void GuideToPlaces(GameObject& root, const QuestChain& chain, const std::vector<GameObject*>& volumes) {
  const Template* markerTemplate = Resources::Load("World/NavMarker");
  if (markerTemplate == nullptr) return;
  GameObject* marker = Resources::Instantiate(markerTemplate, &root.transform());
  auto* guide = root.addComponent<QuestNavigation>();
  guide->marker = marker->getComponent<NavigationMarker>();
  for (const QuestDefinition& quest : chain.quests) {
    if (quest.counters.empty() || quest.counters.front().messages.empty()) continue;
    for (std::size_t i = 0; i < chain.places.size(); ++i) {
      if (quest.counters.front().messages.front().parameter == chain.places[i].name) {
        guide->places.push_back({quest.id, &volumes[i]->transform()});
      }
    }
  }
}

/// The map's quests, as a scene holds them: the giver with the chain, the
/// database and saving, the automatic acceptance with its success notice,
/// the relay of world events and the objective volumes.
void BuildMapQuests(GameObject& root, const QuestChain& chain) {
  root.setName(chain.mapName + "Quests");
  auto database = std::make_shared<QuestDatabase>();
  database->name = chain.mapName;
  GameObject* giverObject = GameObject::create("QuestGiver", &root.transform());
  auto* giver = giverObject->addComponent<QuestGiver>();
  giver->id = chain.giverName;
  giver->displayName = chain.giverName;
  for (const QuestDefinition& definition : chain.quests) {
    auto quest = std::make_shared<Quest>(definition);
    database->questAssets.push_back(quest);
    giver->addQuest(quest);
  }
  auto* save = GameObject::create("SaveQuest", &root.transform())->addComponent<SaveQuest>();
  save->database = database;
  // Each visit builds its quests afresh, so none needs its acceptance limit lifted when the chain starts
  // over.
  save->ResetQuests = {};
  GameObject* acceptor = GameObject::create("AutoQuestAcceptor", &root.transform());
  acceptor->addComponent<AutoQuestAcceptor>();
  acceptor->addComponent<QuestRewardNotice>();
  acceptor->addComponent<QuestWorldRelay>();
  std::vector<GameObject*> volumes;
  for (const QuestPlace& place : chain.places) volumes.push_back(PlaceVolume(root, place));
  GuideToPlaces(root, chain, volumes);
}

void Register(Resources& resources, QuestChain (*chain)()) {
  const std::string path = "Quests/" + chain().mapName;
  resources.registerTemplate(path, [chain](GameObject& root) { BuildMapQuests(root, chain()); });
}

}  // namespace

void registerQuestsContent(Resources& resources) {
  registerQuestRewardPopup(resources);
  Register(resources, townQuestChain);
  Register(resources, lakesideQuestChain);
  Register(resources, snowValleyQuestChain);
}

}  // namespace dogsim
