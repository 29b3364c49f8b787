#include "screens/select_scene_ui.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/sound/sound_player.h"
#include "core/player_prefs_key.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "progression/achievement_manager.h"
#include "screens/audio_manager.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

using Lines = std::vector<std::string>;

/// Map selection as the player reaches it: the real scene with its gallery.
class MapSelection : public ::testing::Test {
 protected:
  MapSelection()
      : input(t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>())) {
    rig.initialize();
    registerContent(t.engine());
  }
  void Open(int coins) {
    PlayerPrefs::setInt("GameCoins", coins);
    t.engine().scenes().loadScene("SelectScene");
    t.frames(2);
    rig.analytics().clear();
  }
  static bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }
  static SelectSceneUI& screen() {
    return *UiDriver::findActive("SelectSceneUI")->getComponent<SelectSceneUI>();
  }
  /// Centres the map `index` with the arrows and lets the gallery settle.
  void Centre(int index) {
    for (int i = 0; i < index; ++i) ASSERT_TRUE(ui.click("ToRight"));
    t.seconds(1.0f);
  }
  Lines mapUnlockLines() {
    Lines lines;
    for (const std::string& line : rig.analytics().lines()) {
      if (line.starts_with("design|Store:UnlockMap")) lines.push_back(line);
    }
    return lines;
  }
  static std::string Coins() { return UiDriver::findActive("CoinText")->getComponent<Text>()->text(); }

  TestEngine t;
  AdServicesRig rig{t};
  UiDriver ui{t.engine()};
  ScriptedInputDevice& input;
};

struct Purchase {
  int map;
  int coins;
  int coinsLeft;
  const char* event;
};

class MapPurchase : public MapSelection, public ::testing::WithParamInterface<Purchase> {};

TEST_P(MapPurchase, SpendsThePriceStoresTheUnlockAndMarksTheFreeMaps) {
  const Purchase p = GetParam();
  Open(p.coins);
  Centre(p.map);
  EXPECT_TRUE(Shown("ShortOfCoins") == false);
  ASSERT_TRUE(ui.click("UnlockBtn"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), p.coinsLeft);
  EXPECT_EQ(Coins(), std::to_string(p.coinsLeft));
  EXPECT_EQ(PlayerPrefs::getInt(SelectSceneUI::UnlockKey(p.map)), 1);
  EXPECT_EQ(PlayerPrefs::getInt("OutDoorLock0"), 1) << "the free map is marked unlocked";
  EXPECT_TRUE(Shown("PlayBtn"));
  EXPECT_FALSE(Shown("UnlockBtn"));
  EXPECT_EQ(mapUnlockLines(), Lines{p.event});
  EXPECT_FALSE(ui.click("UnlockBtn")) << "a bought map is not sold again";
}

INSTANTIATE_TEST_SUITE_P(Prices, MapPurchase,
                         ::testing::Values(Purchase{1, 800, 0, "design|Store:UnlockMap:1|800"},
                                           Purchase{2, 2000, 500, "design|Store:UnlockMap:2|1500"}));

TEST_F(MapSelection, ShortOfCoinsSpendsNothingAndOffersAVideoOnlyWhenOneIsReady) {
  Open(799);
  Centre(1);
  EXPECT_TRUE(Shown("ShortOfCoins")) << "the unlock button says why it cannot buy";
  ASSERT_TRUE(ui.click("UnlockBtn"));
  EXPECT_TRUE(Shown("NoEnoughCoinPanel"));
  EXPECT_FALSE(Shown("VideoPanel"));
  GameObject* outside = ui.clickAt({60.0f, 540.0f});
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->name(), "NoEnoughCoinPanelBackdrop") << "a press outside the notice closes it";
  EXPECT_FALSE(Shown("NoEnoughCoinPanel"));
  rig.loadRewarded();
  ASSERT_TRUE(ui.click("UnlockBtn"));
  EXPECT_TRUE(Shown("VideoPanel"));
  EXPECT_FALSE(Shown("NoEnoughCoinPanel"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 799);
  EXPECT_EQ(PlayerPrefs::getInt("OutDoorLock1"), 0);
  ASSERT_TRUE(ui.click("VideoPanelAcceptBtn"));
  rig.ads().lastRewarded()->reward("Coins", 50);
  rig.ads().lastRewarded()->close();
  t.frames(2);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 849);
  EXPECT_EQ(Coins(), "849");
  EXPECT_FALSE(Shown("ShortOfCoins"));
}

TEST_F(MapSelection, AVideoClosedEarlyPaysNothingAndSaysWhy) {
  Open(100);
  rig.loadRewarded();
  t.seconds(1.1f);
  ASSERT_TRUE(ui.click("AddCoinBtn"));
  ASSERT_TRUE(ui.click("VideoPanelAcceptBtn"));
  rig.ads().lastRewarded()->close();
  t.frames(2);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 100);
  ASSERT_TRUE(Shown("Notice"));
  t.seconds(3.0f);
  EXPECT_FALSE(Shown("Notice"));
}

TEST_F(MapSelection, TheAddCoinButtonFollowsTheVideoWithinASecond) {
  Open(100);
  t.seconds(1.1f);
  EXPECT_FALSE(Shown("AddCoinBtn"));
  rig.loadRewarded();
  t.seconds(1.0f);
  EXPECT_TRUE(Shown("AddCoinBtn"));
  screen().ShowVideo();
  t.seconds(1.0f);
  EXPECT_FALSE(Shown("AddCoinBtn")) << "the video in use is no longer ready";
}

TEST_F(MapSelection, TheFirstMapShowsItsStoredStateAtOnce) {
  PlayerPrefs::setInt("OutDoorLock0", 1);
  Open(0);
  EXPECT_TRUE(Shown("PlayBtn"));
  EXPECT_FALSE(Shown("UnlockBtn"));
}

TEST_F(MapSelection, ALockedMapIsNeverPlayed) {
  Open(0);
  EXPECT_FALSE(Shown("PlayBtn")) << "the free map is offered for 0 coins until it is stored";
  EXPECT_TRUE(Shown("UnlockBtn"));
  screen().PlayButtonClick();
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "SelectScene");
  EXPECT_TRUE(t.log().containsFragment("is locked; not playing it"));
}

TEST_F(MapSelection, AMapWithoutPriceOrSceneNameIsRefusedWithALogLine) {
  Open(5000);
  screen().prices.resize(1);
  Centre(1);
  EXPECT_FALSE(Shown("PlayBtn"));
  EXPECT_FALSE(Shown("UnlockBtn"));
  EXPECT_TRUE(t.log().containsFragment("map 1 has no scene name or price"));
  screen().BuyButtonClick();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 5000);
}

TEST_F(MapSelection, AMapUnlockCountsForTheAchievement) {
  GameObject::create("Achievements")->addComponent<AchievementManager>();
  Open(800);
  ASSERT_NE(AchievementManager::Instance.get(), nullptr);
  const int before = PlayerPrefsKey::GetAchProgress("Ach_SceneUnlock");
  Centre(1);
  ASSERT_TRUE(ui.click("UnlockBtn"));
  EXPECT_EQ(PlayerPrefsKey::GetAchProgress("Ach_SceneUnlock"), before + 1);
}

TEST_F(MapSelection, ItsOwnMusicPlays) {
  buildSoundPlayerObject();
  Open(0);
  ASSERT_NE(AudioManager::main.get(), nullptr);
  EXPECT_EQ(AudioManager::main->backgroundSource->clip, MusicFor("Select"));
  auto music = AudioClip::fromSamples("Select", std::vector<float>(480, 0.0f), 1, 48000);
  t.engine().resources().add<AudioClip>("Sounds/Music/Select", music);
  Open(0);
  EXPECT_EQ(AudioManager::main->backgroundSource->clip, music);
}

TEST_F(MapSelection, BackAndEscapeGoHomeThroughTheLoadingScreen) {
  Open(0);
  ASSERT_TRUE(ui.click("BackBtn"));
  t.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "GameScene");
  PlayerPrefsKey::_sceneToLoad = "";
  Open(0);
  input.tapKey(KeyCode::Escape);
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "GameScene");
}

TEST_F(MapSelection, EscapeClosesAnOpenPanelBeforeLeaving) {
  Open(0);
  Centre(1);
  ASSERT_TRUE(ui.click("UnlockBtn"));
  ASSERT_TRUE(Shown("NoEnoughCoinPanel"));
  input.tapKey(KeyCode::Escape);
  t.frames(2);
  EXPECT_FALSE(Shown("NoEnoughCoinPanel"));
  EXPECT_EQ(SceneManager::activeSceneName(), "SelectScene");
}

}  // namespace
}  // namespace dogsim::test
