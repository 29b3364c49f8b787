#include "screens/game_scene_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens/audio_manager.h"
#include "screens/home_screen.h"
#include "screens/red_dot_refresher.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

// Roster prices from the content: dog 0 free, dog 1 300, dog 4 800.
constexpr int kPepper = 1;
constexpr int kFrost = 4;

int StateOf(int dog) { return PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(dog), 0); }
int StoredDog() { return PlayerPrefs::getInt("CurrentDog", 0); }
bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

/// One run of the game on the home scene with scripted ads.
struct HomeRun {
  HomeRun() { registerContent(t.engine()); }

  /// Today's check-in already claimed, so the check-in panel does not open by itself.
  static void CheckedInToday() {
    PlayerPrefsKey::CheckIn_LastDate(Clock::localDate());
    PlayerPrefsKey::CheckIn_TodayClaimed(1);
  }

  void open(bool adsReady = true) {
    if (adsReady) {
      rig.readyAll();
    } else {
      rig.initialize();
    }
    t.engine().scenes().loadScene("GameScene");
    t.seconds(0.3f);
    ASSERT_NE(GameSceneUI::main.get(), nullptr);
  }

  GameSceneUI& home() { return *GameSceneUI::main.get(); }

  /// Start, then the interstitial in between (when one shows) closed.
  void enterRoster() {
    ASSERT_TRUE(ui.click("StartBtn"));
    t.seconds(0.6f);
    closeInterstitialIfShown();
    t.frames(2);
    ASSERT_TRUE(home().isInCharacterSelection);
  }

  void closeInterstitialIfShown() {
    if (rig.manager().interstitialOnScreen()) rig.ads().lastInterstitial()->close();
    t.frames(2);
  }

  void browseTo(int dog) {
    while (home().currentDog != dog) ASSERT_TRUE(ui.click("RightBtn"));
  }

  void watchRewardedToTheEnd() {
    ScriptedFullscreenAd* ad = rig.ads().lastRewarded();
    ASSERT_NE(ad, nullptr);
    ad->reward();
    ad->close();
    t.frames(2);
  }

  TestEngine t;
  AdServicesRig rig{t};
  UiDriver ui{t.engine()};
};

class HomeScreenTest : public ::testing::Test, protected HomeRun {};

TEST_F(HomeScreenTest, AFirstRunChoosesDogZeroAndShowsTheStartScreen) {
  CheckedInToday();
  open();
  EXPECT_EQ(StateOf(0), 2);
  EXPECT_TRUE(Shown("StartBtn"));
  EXPECT_FALSE(Shown("BackBtn"));
  EXPECT_TRUE(home().Dogs[0]->activeSelf());
  for (std::size_t i = 1; i < home().Dogs.size(); ++i) EXPECT_FALSE(home().Dogs[i]->activeSelf());
  EXPECT_EQ(PlayerPrefs::getInt("OutDoorLock0", 0), 1) << "the free dog's index opens its map";
  EXPECT_EQ(PlayerPrefs::getInt("OutDoorLock1", 0), 0);
  EXPECT_TRUE(IsHomeScreenShown());
  EXPECT_EQ(home().coinText->text(), "200");
}

TEST_F(HomeScreenTest, TheArrowsWrapAroundTheRoster) {
  CheckedInToday();
  open();
  enterRoster();
  const int last = static_cast<int>(home().Dogs.size()) - 1;
  ASSERT_TRUE(ui.click("LeftBtn"));
  EXPECT_EQ(home().currentDog, last);
  EXPECT_TRUE(home().Dogs[static_cast<std::size_t>(last)]->activeSelf());
  EXPECT_FALSE(home().Dogs[0]->activeSelf());
  ASSERT_TRUE(ui.click("RightBtn"));
  EXPECT_EQ(home().currentDog, 0);
  EXPECT_TRUE(Shown("PlayBtn")) << "dog 0 is owned and chosen";
}

TEST(HomeScreenUnlock, UnlockingADogTakesItsPriceOrOffersAWayToCoins) {
  struct Case {
    int coins;
    bool videoReady;
    const char* panel;
    int coinsAfter;
    int stateAfter;
  };
  for (const Case& c : {Case{250, true, "VideoPanel", 250, 0}, Case{250, false, "NoEnoughCoinPanel", 250, 0},
                        Case{300, true, nullptr, 0, 1}}) {
    HomeRun run;
    HomeRun::CheckedInToday();
    PlayerPrefs::setInt("GameCoins", c.coins);
    run.open(c.videoReady);
    run.enterRoster();
    ASSERT_TRUE(run.ui.click("RightBtn"));
    ASSERT_TRUE(run.ui.click("UnlockBtn"));
    if (c.panel != nullptr) {
      EXPECT_TRUE(Shown(c.panel)) << c.coins;
    }
    EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), c.coinsAfter) << c.coins;
    EXPECT_EQ(StateOf(kPepper), c.stateAfter) << c.coins;
    if (c.stateAfter == 1) {
      EXPECT_TRUE(Shown("SelectBtn"));
      EXPECT_EQ(run.home().coinText->text(), "0");
      EXPECT_EQ(run.rig.analytics().designIds().back(), "Store:UnlockDog:1");
    }
  }
}

TEST_F(HomeScreenTest, ATriedDogIsPlayedOnceWithoutBeingOwned) {
  CheckedInToday();
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(1), 2);
  PlayerPrefsKey::PlayerChange(1);
  open();
  enterRoster();
  browseTo(kFrost);
  ASSERT_TRUE(ui.click("TryItBtn"));
  watchRewardedToTheEnd();
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, kFrost);
  EXPECT_EQ(PlayerPrefsKey::PreviousSelectedDogIndex, 1);
  EXPECT_TRUE(Shown("SelectBtn"));
  EXPECT_FALSE(Shown("UnlockBtn"));
  ASSERT_TRUE(ui.click("SelectBtn"));
  t.seconds(3.5f);
  closeInterstitialIfShown();
  EXPECT_EQ(StoredDog(), kFrost);
  EXPECT_EQ(StateOf(kFrost), 0) << "a trial never makes the dog owned";
  EXPECT_TRUE(Shown("PlayBtn"));
  EXPECT_FALSE(Shown("UnlockBtn"));
}

TEST_F(HomeScreenTest, ASecondTryKeepsTheDogChosenBeforeTheFirst) {
  CheckedInToday();
  open();
  enterRoster();
  browseTo(kFrost);
  ASSERT_TRUE(ui.click("TryItBtn"));
  watchRewardedToTheEnd();
  ASSERT_TRUE(ui.click("SelectBtn"));
  t.seconds(3.5f);
  closeInterstitialIfShown();
  ASSERT_EQ(StoredDog(), kFrost);
  rig.loadRewarded();
  ASSERT_TRUE(ui.click("RightBtn"));
  ASSERT_TRUE(ui.click("TryItBtn"));
  watchRewardedToTheEnd();
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, kFrost + 1);
  EXPECT_EQ(PlayerPrefsKey::PreviousSelectedDogIndex, 0) << "never the tried dog";
}

TEST_F(HomeScreenTest, ChoosingAnOwnedDogEndsATrial) {
  CheckedInToday();
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(kPepper), 1);
  open(false);
  PlayerPrefsKey::TrialDogIndex = kFrost;
  PlayerPrefsKey::PreviousSelectedDogIndex = 0;
  enterRoster();
  browseTo(kPepper);
  ASSERT_TRUE(ui.click("SelectBtn"));
  EXPECT_EQ(StoredDog(), kPepper);
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
  EXPECT_EQ(PlayerPrefsKey::PreviousSelectedDogIndex, -1);
}

TEST_F(HomeScreenTest, AnEarlyClosedVideoPaysNothingAndSaysWhy) {
  CheckedInToday();
  open();
  enterRoster();
  browseTo(kFrost);
  ASSERT_TRUE(ui.click("TryItBtn"));
  rig.ads().lastRewarded()->close();
  t.frames(2);
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
  EXPECT_TRUE(Shown("RewardNeedsWholeVideo"));
  t.seconds(GameSceneUI::kNoticeSeconds + 0.1f);
  EXPECT_FALSE(Shown("RewardNeedsWholeVideo"));
}

TEST_F(HomeScreenTest, SelectingTwoDogsKeepsBothChosenAndPlaysTheLast) {
  CheckedInToday();
  for (int dog : {2, 5}) PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dog), 1);
  open(false);
  enterRoster();
  for (int dog : {2, 5}) {
    browseTo(dog);
    ASSERT_TRUE(ui.click("SelectBtn"));
  }
  EXPECT_EQ(StateOf(2), 2);
  EXPECT_EQ(StateOf(5), 2);
  EXPECT_EQ(StoredDog(), 5);
  ASSERT_TRUE(ui.click("BackBtn"));
  t.seconds(0.6f);
  EXPECT_TRUE(home().Dogs[0]->activeSelf())
      << "the start screen shows the first chosen dog (dog 0 from the first run)";
}

TEST(HomeScreenStoredDog, ALockedOrUnknownStoredDogGoesBackToAnOwnedDog) {
  struct Case {
    int stored;
    int owned;
    int expected;
  };
  for (const Case& c : {Case{kFrost, 2, 2}, Case{kFrost, -1, 0}, Case{99, 3, 0}, Case{-1, -1, 0}}) {
    HomeRun run;
    HomeRun::CheckedInToday();
    if (c.owned >= 0) PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(c.owned), 2);
    PlayerPrefs::setInt("CurrentDog", c.stored);
    run.open(false);
    EXPECT_EQ(StoredDog(), c.expected) << c.stored;
    EXPECT_EQ(StateOf(kFrost), 0) << c.stored;
    EXPECT_TRUE(run.t.log().containsFragment("stored CurrentDog")) << c.stored;
  }
}

TEST_F(HomeScreenTest, PlayStoresTheDogOnViewAndGoesToMapSelection) {
  CheckedInToday();
  for (int dog : {0, 2}) PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dog), 2);
  PlayerPrefsKey::PlayerChange(2);
  t.engine().scenes().registerScene("SelectScene", [](Scene&) {});
  open(false);
  enterRoster();
  browseTo(0);
  ASSERT_TRUE(ui.click("PlayBtn"));
  EXPECT_EQ(StoredDog(), 0);
  t.seconds(0.7f);
  EXPECT_EQ(SceneManager::activeSceneName(), "SelectScene");
}

TEST_F(HomeScreenTest, EveryThirdOverlayCloseShowsOneInterstitial) {
  CheckedInToday();
  open();
  closeInterstitialIfShown();
  t.seconds(10.0f);
  const int shownBefore = rig.manager().interstitialShowCount;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ui.click("SettingsBtn"));
    EXPECT_FALSE(Shown("StartBtn")) << "the main UI hides behind an overlay";
    ASSERT_TRUE(ui.click("SettingsCloseBtn"));
    t.frames(2);
  }
  EXPECT_EQ(rig.manager().interstitialShowCount, shownBefore + 1);
  EXPECT_FALSE(Shown("StartBtn")) << "the main UI waits for the ad";
  rig.ads().lastInterstitial()->close();
  t.frames(2);
  EXPECT_TRUE(Shown("StartBtn"));
  EXPECT_EQ(home().sharedOverlayCloseCount(), 0);
}

TEST_F(HomeScreenTest, NestedOverlaysCountTwoClosesAndOnlyTheLastCanShowTheAd) {
  CheckedInToday();
  open();
  t.seconds(10.0f);
  const int shownBefore = rig.manager().interstitialShowCount;
  GameSceneUI::NotifyOverlayPanelOpened();
  ASSERT_TRUE(ui.click("SettingsBtn") == false) << "the main UI is hidden";
  home().OpenSettingsPanel();
  ASSERT_TRUE(ui.click("SettingsCloseBtn"));
  GameSceneUI::NotifyOverlayPanelClosed();
  EXPECT_EQ(home().overlayPanelDepth(), 0);
  EXPECT_EQ(home().sharedOverlayCloseCount(), 2);
  EXPECT_EQ(rig.manager().interstitialShowCount, shownBefore);
  GameSceneUI::NotifyOverlayPanelClosed();
  EXPECT_EQ(home().sharedOverlayCloseCount(), 2) << "a close with none open is ignored";
  EXPECT_TRUE(Shown("StartBtn"));
}

TEST_F(HomeScreenTest, TheVolumeControlsShowTheStoredValuesAndTurnMusicOff) {
  CheckedInToday();
  PlayerPrefsKey::MusicValue(0.4f);
  PlayerPrefsKey::SoundValue(0.0f);
  auto mixer = std::make_shared<AudioMixer>("Test");
  mixer->exposeParameter("MusicVolume", mixer->addGroup("Music"));
  mixer->exposeParameter("SoundVolume", mixer->addGroup("Sound"));
  GameObject::create("AudioManager")->addComponent<AudioManager>()->mixer = mixer;
  open(false);
  EXPECT_FLOAT_EQ(PlayerPrefsKey::MusicValue(), 0.4f) << "setting the controls at start writes nothing";
  EXPECT_FLOAT_EQ(home().musicSlider->value(), 0.4f);
  EXPECT_TRUE(home().musicToggle->isOn());
  EXPECT_FALSE(home().soundToggle->isOn());
  float level = 0.0f;
  ASSERT_TRUE(mixer->getFloat("MusicVolume", level));
  EXPECT_FLOAT_EQ(level, -48.0f);
  ASSERT_TRUE(ui.click("SettingsBtn"));
  ASSERT_TRUE(ui.click("MusicToggle"));
  EXPECT_FLOAT_EQ(PlayerPrefsKey::MusicValue(), 0.0f);
  EXPECT_FLOAT_EQ(home().musicSlider->value(), 0.0f);
  ASSERT_TRUE(mixer->getFloat("MusicVolume", level));
  EXPECT_FLOAT_EQ(level, -80.0f);
}

TEST_F(HomeScreenTest, TheCoinsVideoPaysFiftyCoins) {
  CheckedInToday();
  open();
  t.seconds(1.1f);
  ASSERT_TRUE(ui.click("AddCoinBtn"));
  ASSERT_TRUE(ui.click("VideoWatchBtn"));
  watchRewardedToTheEnd();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 250);
  EXPECT_EQ(home().coinText->text(), "250");
  EXPECT_FALSE(Shown("VideoPanel"));
}

TEST_F(HomeScreenTest, TheEntryButtonsOpenTheirPanelsAndShowRedDots) {
  open();
  t.seconds(1.0f);
  ASSERT_TRUE(Shown("DailyCheckInPanel")) << "today's check-in opens by itself";
  ASSERT_TRUE(ui.click("CloseButton"));
  t.seconds(2.0f);
  EXPECT_TRUE(Shown("CheckInRedDot"));
  ASSERT_TRUE(ui.click("DailyCheckInEntryBtn"));
  EXPECT_TRUE(Shown("DailyCheckInPanel"));
  ASSERT_TRUE(ui.click("ClaimBtn"));
  ASSERT_TRUE(ui.click("CloseButton"));
  t.seconds(RedDotRefresher::kInterval + 0.1f);
  closeInterstitialIfShown();
  EXPECT_FALSE(Shown("CheckInRedDot"));
}

TEST_F(HomeScreenTest, EscapeClosesTheSettingsThenLeavesTheRoster) {
  CheckedInToday();
  ScriptedInputDevice& keys =
      t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  open(false);
  enterRoster();
  home().OpenSettingsPanel();
  keys.tapKey(KeyCode::Escape);
  t.frames(2);
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_TRUE(home().isInCharacterSelection) << "one panel or screen per press";
  keys.tapKey(KeyCode::Escape);
  t.seconds(0.7f);
  EXPECT_FALSE(home().isInCharacterSelection);
  EXPECT_TRUE(Shown("StartBtn"));
}

TEST_F(HomeScreenTest, TheCarePanelAndTheDogStoreAreOverlaysOfTheHomeScreen) {
  struct Case {
    const char* open;
    const char* close;
  };
  const Case cases[] = {{"PetCareHUD", "CloseBtn"}, {"StoreBtn", "StoreCloseBtn"}};
  CheckedInToday();
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ASSERT_TRUE(ui.click(c.open));
    EXPECT_EQ(home().overlayPanelDepth(), 1);
    EXPECT_FALSE(Shown("StartBtn"));
    ASSERT_TRUE(ui.click(c.close));
    t.frames(2);
    EXPECT_EQ(home().overlayPanelDepth(), 0);
    EXPECT_TRUE(Shown("StartBtn"));
  }
  EXPECT_EQ(home().sharedOverlayCloseCount(), 2);
}

TEST_F(HomeScreenTest, TheSettingsSetTheTextSizeAndTheColoursAndSayWhyAnExportCannotBeMade) {
  CheckedInToday();
  open();
  ASSERT_TRUE(ui.click("SettingsBtn"));
  auto textOf = [](std::string_view name) {
    GameObject* object = UiDriver::findActive(name);
    return object != nullptr ? object->getComponent<Text>()->text() : std::string("(none)");
  };
  auto sizeLabel = [] {
    return UiDriver::findActive("TextSizeBtn")
        ->transform()
        .find("Label")
        ->gameObject()
        .getComponent<Text>()
        ->text();
  };
  EXPECT_EQ(sizeLabel(), "Normal");
  const char* steps[] = {"Large", "Largest", "Normal"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ui.click("TextSizeBtn"));
    EXPECT_EQ(sizeLabel(), steps[i]);
    EXPECT_EQ(PlayerPrefsKey::TextSizeStep(), (i + 1) % 3);
  }
  ASSERT_TRUE(ui.click("ColourBlindToggle"));
  EXPECT_TRUE(PlayerPrefsKey::ColourBlindPalette());
  ASSERT_TRUE(ui.click("ExportSaveBtn"));
  EXPECT_EQ(textOf("SaveTransferResult"),
            "Save export refused: this run keeps no data folder; nothing was changed.");
  ASSERT_TRUE(ui.click("SettingsCloseBtn"));
  ASSERT_TRUE(ui.click("SettingsBtn"));
  EXPECT_EQ(textOf("SaveTransferResult"), "") << "an outcome is for the visit it came from";
}

TEST_F(HomeScreenTest, TheStoreButtonLogsWhenTheStoreIsMissing) {
  CheckedInToday();
  open(false);
  home().storePanelTemplate = "Store/NoSuchPanel";
  ASSERT_TRUE(ui.click("StoreBtn"));
  EXPECT_TRUE(
      t.log().containsFragment("[GameSceneUI] the dog store's panel Store/NoSuchPanel is not registered"));
  EXPECT_EQ(home().overlayPanelDepth(), 0);
  EXPECT_TRUE(Shown("StartBtn"));
}

TEST_F(HomeScreenTest, TheMainScreenIsForgottenWithItsScene) {
  CheckedInToday();
  t.engine().scenes().registerScene("SelectScene", [](Scene&) {});
  open(false);
  SceneManager::LoadScene("SelectScene");
  t.frames(2);
  EXPECT_EQ(GameSceneUI::main.get(), nullptr);
  EXPECT_FALSE(IsHomeScreenShown());
  GameSceneUI::NotifyOverlayPanelOpened();
}

}  // namespace
}  // namespace dogsim::test
