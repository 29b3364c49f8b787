/*
 * Runs copies of the registered item, door, bird and prop templates in a world with a dog and
 * checks what they do when it reaches them. The fixture constructor registers the templates first,
 * because Place can only copy what Resources already holds. A test then places a template on the
 * dog's line, spawns the dog, runs it forward and reads the result from components, from the
 * static PlayerPrefsKey fields or from the count of load screens built.
 */
#include "content/items/items_content.h"

#include <string>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"
#include "world/flock.h"
#include "world/global_flock.h"
#include "world/scene_bone_item.h"
#include "world/scene_fire_hydrant_action.h"
#include "world/scene_pitching_machine_action.h"

namespace dogsim::test {
namespace {

/// The items' content on the fixture's flat ground with the roster dog.
class ItemsContent : public WorldFixture {
 protected:
  ItemsContent() {
    registerItemsContent(t.engine().resources());
    // Stands in for the real load screen: a door or portal that changes the map raises the count
    // by one, and the tests can then read the chosen map from _sceneToLoad.
    t.engine().scenes().registerScene("LoadScreen", [this](Scene&) { ++loadScreenBuilds; });
  }
  /// A copy of the template `ahead` metres in front of the dog's start.
  GameObject* Place(const char* path, float ahead, float yaw = 0.0f) {
    return Resources::Instantiate(Resources::Load(path), {0.0f, 0.0f, ahead},
                                  Quaternion::euler(0.0f, yaw, 0.0f));
  }
  // Stops at the first line above Info and adds its text as a failure, so the report shows the
  // complaint itself and not just a true result.
  bool LoggedTrouble() {
    for (const LogLine& line : t.engine().log().lines()) {
      if (line.level != LogLevel::Info) {
        ADD_FAILURE() << line.text;
        return true;
      }
    }
    return false;
  }

  int loadScreenBuilds = 0;
};

TEST_F(ItemsContent, EveryTemplateIsThereAndRunsWithoutComplaint) {
  const char* paths[] = {"World/Items/Bone",      "World/Items/BoneBox",   "World/Items/FireHydrant",
                         "World/Items/Shower",    "World/Items/HitBall",   "World/Items/PitchingMachine",
                         "World/Items/Portal",    "World/Doors/SwingDoor", "World/Doors/ReturnDoor",
                         "World/Doors/ClickDoor", "World/Birds/Flock",     "World/Props/Fan"};
  // Twelve templates stand 11 m apart, from x = -60 to x = 61, so that neighbours do not interfere
  // with each other while they all run together.
  float x = -60.0f;
  for (const char* path : paths) {
    ASSERT_NE(Resources::Load(path), nullptr) << path;
    Resources::Instantiate(Resources::Load(path), {x, 0.0f, 40.0f}, Quaternion::identity());
    x += 11.0f;
  }
  SpawnDog();
  Run(1.0f, 100);
  EXPECT_FALSE(LoggedTrouble());
}

TEST_F(ItemsContent, TheDogCollectsABoneAndOpensABoneBoxOnceEach) {
  SpawnDog();
  int bones = 0;
  GameEvents::OnBoneCollected.add([&bones] { ++bones; });
  GameObject* bone = Place("World/Items/Bone", 3.0f);
  GameObject* box = Place("World/Items/BoneBox", 8.0f);
  EXPECT_EQ(bone->layer(), GameLayers::Reward);
  Run(1.0f, 80);
  // The bone and the box raise the same event, so one pass gives 2; a pickup that fired again
  // while the dog was still touching it would give more.
  EXPECT_EQ(bones, 2);
  // A collected bone stays in the world with its renderer off, which is why its components can
  // still be read here.
  EXPECT_FALSE(bone->getComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(bone->getComponent<SceneBoneItem>()->pickParticle->activeSelf());
  EXPECT_FALSE(box->getComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(box->transform().find("Opened")->gameObject().activeSelf());
}

TEST_F(ItemsContent, TheDogSetsAHydrantSpraying) {
  SpawnDog();
  GameObject* hydrant = Place("World/Items/FireHydrant", 3.0f);
  auto* action = hydrant->getComponent<SceneFireHydrantAction>();
  EXPECT_EQ(hydrant->layer(), GameLayers::Firehydrant);
  EXPECT_FALSE(action->waterFX->activeSelf());
  Run(1.0f, 30);
  EXPECT_TRUE(action->waterFX->activeSelf());
}

TEST_F(ItemsContent, TheReturnDoorLeadsBackToTheMapTheDogCameFromOnce) {
  // The door takes its destination from this field, so it has to be set before the dog arrives.
  PlayerPrefsKey::_previousScene = "Park";
  Place("World/Doors/ReturnDoor", 4.0f);
  SpawnDog();
  Run(1.0f, 40);
  EXPECT_EQ(loadScreenBuilds, 1);
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "Park");
}

TEST_F(ItemsContent, TheSwingDoorLetsTheDogThrough) {
  Place("World/Doors/SwingDoor", 4.0f);
  SpawnDog();
  Run(1.0f, 60);
  // The door stands at z = 4, so passing 7 means the dog is 3 m beyond it and was not held at the
  // leaf.
  EXPECT_GT(DogPosition().z, 7.0f);
}

TEST_F(ItemsContent, ThePortalTakesTheDogToTheInteriorMap) {
  Place("World/Items/Portal", 4.0f);
  SpawnDog();
  Run(1.0f, 40);
  EXPECT_EQ(loadScreenBuilds, 1);
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "Scene6");
}

TEST_F(ItemsContent, TheFlockWheelsOverItsPlaceAndTakesOffForTheDog) {
  GameObject* place = Place("World/Birds/Flock", 30.0f);
  SpawnDog();
  auto* flock = place->getComponentInChildren<GlobalFlock>();
  ASSERT_NE(flock, nullptr);
  EXPECT_EQ(flock->allBirds.size(), 38u);
  EXPECT_GT(flock->transform().position().y, 3.0f) << "the birds fly above the ground";
  Run(1.0f, 100);
  EXPECT_TRUE(flock->playerAlert);
  for (const auto& bird : flock->allBirds) EXPECT_TRUE(bird->getComponent<Flock>()->enabled());
}

TEST_F(ItemsContent, ThePitchingMachinePitchesABallThatGoesAfterAWhile) {
  // The half turn points the machine's front back along -Z, towards the dog's start, so a pitched
  // ball travels from about z = 4 to lower z.
  GameObject* machine = Place("World/Items/PitchingMachine", 4.0f, 180.0f);
  Steps(1);
  machine->getComponent<ScenePitchingMachineAction>()->Pitch();
  // Held as a Ref because it reads false once the ball is destroyed; a plain pointer could not be
  // tested after that.
  Ref<GameObject> ball = GameObject::find("PitchedBall(Clone)");
  ASSERT_TRUE(ball);
  Steps(10);
  EXPECT_LT(ball->transform().position().z, 2.0f) << "it flies out of the machine's front";
  t.seconds(5.5f, kStep);
  EXPECT_FALSE(ball);
}

}  // namespace
}  // namespace dogsim::test
