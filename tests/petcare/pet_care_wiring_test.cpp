#include <gtest/gtest.h>

#include "content/content.h"
#include "pet_care_fixture.h"
#include "platform/engine/scene_manager.h"
#include "platform/storage/player_prefs.h"
#include "support/ad_services_rig.h"
#include "support/ui_driver.h"
#include "world/map_list.h"

namespace dogsim::test {
namespace {

/// The game's content with the scripted ad service, no video loaded yet.
class PetCareAcrossScenes : public ::testing::Test {
 protected:
  PetCareAcrossScenes() {
    registerContent(t.engine());
    rig.initialize();
  }
  PetCareManager& Enter(std::string_view scene) {
    t.engine().scenes().loadScene(scene);
    t.frames(2);
    return *PetCareManager::Instance.get();
  }

  TestEngine t;
  AdServicesRig rig{t};
};

TEST_F(PetCareAcrossScenes, DecayReduce30HoldsForTheTimeAwayFromTheStart) {
  PlayerPrefs::setInt("LevelReward_DecayReduce30", 1);
  StoreSavedAgo(80, 80, 80, 40 * 60.0);
  PetCareManager& care = Enter(MapList::first().sceneName);
  EXPECT_FLOAT_EQ(care.decayReductionFactor, 0.3f);
  EXPECT_NEAR(care.sleep, 80.0f - 2400.0f * 0.025f * 0.7f, 0.05f);
}

TEST_F(PetCareAcrossScenes, ABonusJustBeforeAMapChangeIsKept) {
  PetCareManager& home = Enter("GameScene");
  home.SceneBonusRestore("hunger", 15.0f);
  PetCareManager& map = Enter(MapList::first().sceneName);
  EXPECT_EQ(map.hunger, 95.0f);
}

TEST_F(PetCareAcrossScenes, TheTimeAwayDecaysOnceAndWelcomesTheDogBackOnce) {
  StoreSavedAgo(80, 80, 80, 40 * 60.0);
  PetCareManager& home = Enter("GameScene");
  EXPECT_EQ(home.sleep, 20.0f);
  PetCareManager& map = Enter(MapList::first().sceneName);
  t.seconds(1.0f);
  EXPECT_NEAR(map.sleep, 20.0f, 0.1f) << "no second decay for the same time away";
  EXPECT_FALSE(map.IsWelcomeBackVisible()) << "no second welcome";
}

TEST_F(PetCareAcrossScenes, TheWelcomeBackAdButtonAppearsOnceAVideoIsReady) {
  StoreSavedAgo(60, 60, 60, 40 * 60.0);
  PetCareManager& care = Enter("GameScene");
  t.seconds(0.6f);
  ASSERT_TRUE(care.IsWelcomeBackVisible());
  EXPECT_EQ(UiDriver::findActive("WBAdBtn"), nullptr) << "no video has loaded yet";
  rig.loadRewarded();
  t.frames(1);
  EXPECT_NE(UiDriver::findActive("WBAdBtn"), nullptr);
}

}  // namespace
}  // namespace dogsim::test
