/*
 * Checks that quest progress reaches storage when the dog leaves a map, whether through a portal
 * or by a door. The fixture builds the map in code, with giver, acceptor, saver and both exits,
 * and lets it run until the hunt is in the journal. Each test then reports two kills, takes one
 * exit and decodes the stored data to find the count. The kills have to come after the hunt has
 * begun, because only a running quest counts them.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/engine/base64.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/quest/message_system.h"
#include "platform/quest/quest.h"
#include "platform/quest/quest_database.h"
#include "platform/quest/quest_fixture.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "platform/quest/quest_serializer.h"
#include "platform/storage/player_prefs.h"
#include "quests/auto_quest_acceptor.h"
#include "quests/save_quest.h"
#include "support/test_dog.h"
#include "support/world_fixture.h"
#include "world/scene_portal_item.h"
#include "world/v_simple_door.h"

namespace dogsim::test {
namespace {

/// A map "Park" with a wolf hunt under way, a portal ahead of the dog and a
/// door that leads back: leaving by either stores the hunt's progress first.
class QuestExits : public WorldFixture {
 protected:
  QuestExits() {
    SceneManager& scenes = t.engine().scenes();
    scenes.registerScene("LoadScreen", [](Scene&) {});
    // The scene builder captures the fixture, so the fixture has to be alive whenever this scene
    // is loaded.
    scenes.registerScene("Park", [this](Scene&) { BuildPark(); });
    scenes.loadScene("Park");
    // These steps give the acceptor time to take the hunt before a test reports its kills.
    Steps(40);
  }

  void BuildPark() {
    MakeGroundBox("Ground", {}, {100.0f, 1.0f, 100.0f});
    dog = Resources::Instantiate(Resources::Load("OutDoor/Animal0"), Vector3::zero(), Quaternion::identity());
    dog->addComponent<QuestJournal>();
    auto* giver = GameObject::create("Farmer")->addComponent<QuestGiver>();
    auto database = std::make_shared<QuestDatabase>();
    database->questAssets.push_back(std::make_shared<Quest>(WolfHunt()));
    // The giver and the saver's database share the same quest object rather than two equal ones.
    giver->addQuest(database->questAssets.front());
    GameObject::create("SaveQuest")->addComponent<SaveQuest>()->database = database;
    GameObject::create("AutoQuestAcceptor")->addComponent<AutoQuestAcceptor>();
    GameObject* portal = GameObject::create("Portal");
    portal->transform().setPosition({0.0f, 1.0f, 4.0f});
    auto* box = portal->addComponent<BoxCollider>();
    // Centred at z = 4 with a depth of 2, the trigger reaches from 3 to 5, so the dog at the
    // origin starts outside and has to walk in.
    box->setSize({3.0f, 2.0f, 2.0f});
    box->setIsTrigger(true);
    portal->addComponent<ScenePortalItem>();
    door = GameObject::create("Door")->addComponent<vSimpleDoor>();
  }

  void KillTwoWolves() {
    for (int wolf = 0; wolf < 2; ++wolf) MessageSystem::current()->send("Killed", "Wolf");
  }
  /// The wolves counted in the stored data of the hunt.
  static int StoredWolves() {
    // The key is made of the scene name, a fixed middle part and the quest's index. Missing or
    // unreadable data gives -1, which stays distinct from a stored count of 0.
    const auto bytes = Base64::decode(PlayerPrefs::getString("ParkquestData_0"));
    if (!bytes) return -1;
    // The data is read into a new quest, so the count comes from storage and not from the copy in
    // the running journal.
    Quest fresh(WolfHunt());
    fresh.setState(QuestState::Active);
    if (!QuestSerializer::deserialize(*bytes, fresh)) return -1;
    return fresh.counters().front().currentValue();
  }

  Ref<vSimpleDoor> door;
};

TEST_F(QuestExits, ThePortalSavesTheMapsQuestsBeforeItLeaves) {
  KillTwoWolves();
  // Nothing may be stored yet, or the value found after leaving would prove nothing.
  ASSERT_EQ(PlayerPrefs::getInt("Parkindex_0", -1), -1);
  input.setStick(0.0f, 1.0f);
  // The walk stops as soon as the scene changes; 90 steps is the limit if the portal is never
  // reached.
  for (int i = 0; i < 90 && SceneManager::activeSceneName() == "Park"; ++i) Steps(1);
  ASSERT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefs::getInt("Parkindex_0", -1), 1);
  EXPECT_EQ(StoredWolves(), 2);
}

TEST_F(QuestExits, TheDoorBackSavesTheMapsQuestsOnlyWhenItLeads) {
  KillTwoWolves();
  door->LoadPreviousScene();
  Steps(2);
  EXPECT_EQ(PlayerPrefs::getInt("Parkindex_0", -1), -1)
      << "no previous map: the door neither leads nor saves";
  // This field is static and stands for the map the player came from; the door leads nowhere while
  // it is unset.
  PlayerPrefsKey::_previousScene = "Town";
  door->LoadPreviousScene();
  // Read before another step runs, so the save has to happen inside the call, ahead of the scene
  // change.
  EXPECT_EQ(PlayerPrefs::getInt("Parkindex_0", -1), 1);
  EXPECT_EQ(StoredWolves(), 2);
  Steps(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
}

}  // namespace
}  // namespace dogsim::test
