#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AchievementUI;
class AudioClip;
class AudioMixer;
class Button;
class DailyChallengeUI;
class DailyCheckInUI;
class DailyRewardManager;
class GameObject;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Transform;

/// The home scene's screen: the chosen dog on a start screen, the roster to
/// browse, buy, try and choose dogs, the settings, the entry buttons of the
/// daily features, the coins-for-a-video offer and the ads around them.
/// Other screens reach it through `main`.
class GameSceneUI : public Behaviour {
 public:
  static Ref<GameSceneUI> main;

  static constexpr int kVideoCoins = 50;
  static constexpr float kFadeDelay = 0.5f;
  static constexpr float kStartScreenDelay = 0.1f;
  static constexpr float kRedDotFirstDelay = 2.0f;
  static constexpr float kNoticeSeconds = 2.5f;

  Ref<Toggle> musicToggle;
  Ref<Toggle> soundToggle;
  Ref<Slider> musicSlider;
  Ref<Slider> soundSlider;
  Ref<Text> coinText;
  Ref<GameObject> addCoinButton;
  Ref<GameObject> leftBtn;
  Ref<GameObject> rightBtn;
  Ref<GameObject> playBtn;
  Ref<GameObject> unlockDogBtn;
  Ref<GameObject> selectDogBtn;
  Ref<GameObject> tryItBtn;
  Ref<Text> priceText;
  Ref<GameObject> NoEnoughCoinPanel;
  Ref<GameObject> VideoPanel;
  /// The main UI's root: the trigger "Show" shows it, "Hide" hides it.
  Ref<GameObject> mainUIAni;
  Ref<GameObject> startBtn;
  Ref<GameObject> backBtn;
  std::vector<Ref<GameObject>> uiElementsToHideOnStart;
  Ref<GameObject> SettingsPanel;
  Ref<RectTransform> SettingsNativeAdPlacementTarget;
  Ref<DailyRewardManager> dailyRewardManager;
  Ref<Button> dailyChallengeEntryBtn;
  Ref<GameObject> dailyChallengeRedDot;
  Ref<Button> achievementEntryBtn;
  Ref<GameObject> achievementRedDot;
  Ref<Button> checkInEntryBtn;
  Ref<GameObject> checkInRedDot;
  Ref<DailyChallengeUI> dailyChallengeUI;
  Ref<AchievementUI> achievementUI;
  Ref<DailyCheckInUI> dailyCheckInUI;
  /// Without one the sound player's mixer is used.
  std::shared_ptr<AudioMixer> mixer;
  std::string musicMixerParameter = "MusicVolume";
  std::string soundMixerParameter = "SoundVolume";
  float maxAttenuation = 0.0f;
  float minAttenuation = -80.0f;
  std::shared_ptr<AudioClip> backgroundClip;
  int currentDog = 0;
  std::vector<Ref<GameObject>> Dogs;
  Ref<Transform> charactersParent;
  bool isInCharacterSelection = false;
  int overlayPanelCloseAdInterval = 3;
  /// The dog store's button and the resource path of its panel.
  Ref<Button> storeBtn;
  std::string storePanelTemplate = "Store/PlayerStorePanel";
  /// A short notice that a rewarded video closed early pays nothing.
  Ref<GameObject> rewardNeedsWholeVideoNotice;

  void Awake() override;
  void Start() override;
  /// Escape in the roster is the back button.
  void Update() override;
  void OnDestroy() override;

  // Button handlers.
  void OnStartButtonClick();
  void OnBackButtonClick();
  void ChangeDogs(int direction);
  void UnlockPlayer();
  void SelectDogs();
  void TryItButton();
  /// Play: the dog on view is stored as the played dog, then map selection.
  void PlayButtonClick();
  void SelectScene();
  void PuzzleGameScene();
  void ShowVideoPanel();
  void ShowVideo();
  void CloseVideoPanel();
  void CloseNoEnoughCoinPanel();
  void OnMusicValueChange(float value);
  void OnSoundValueChange(float value);
  void OnMusicToggleChange();
  void OnSoundToggleChange();
  void RateButtonClick();
  void ShareButtonClick();
  void ShowSettingsNativeAd();
  void HideSettingsNativeAd();
  void OpenSettingsPanel();
  void CloseSettingsPanel();
  void OpenDogStore();
  void OpenDailyRewardPanel();
  void CloseDailyRewardPanel();
  void CloseRewardDisplayPanel();
  void ShowBannerAds();
  void HideBannerAds();

  void UpdataCoinsLbl();
  void UpdataUIState();
  static void NotifyOverlayPanelOpened();
  static void NotifyOverlayPanelClosed();

  int overlayPanelDepth() const { return _overlayPanelDepth; }
  int sharedOverlayCloseCount() const { return _sharedOverlayCloseCount; }

 private:
  // Roster (game_scene_ui_roster.cpp).
  void LoadRoster();
  void KeepCurrentDogPlayable();
  void UnlockFreeMaps();
  void ShowChosenDog();
  void ShowOnlyDog(int index);
  int StateOf(int index) const;
  int FirstDogInState(int state) const;
  int FirstFreeDog() const;
  bool IsLocked(int index) const;
  int PriceOf(int index) const;
  int DogCount() const { return static_cast<int>(Dogs.size()); }
  void EnterRoster();
  void Select();
  void StartTrial();
  Routine StartScreenAfter(float seconds);
  Routine EnterRosterAfterFade();

  // Settings and sound (game_scene_ui_settings.cpp).
  void ApplyStoredVolumes();
  void SetMixerLevel(const std::string& parameter, float value);
  AudioMixer* Mixer() const;
  void PlayMusic();

  // Daily features (game_scene_ui_growth.cpp).
  void SetUpGrowth();
  void CreateGrowthObjects();
  void FindEntryButtons();
  void WireEntryButtons();
  void StartRedDots();
  Transform* EntryCanvas();

  // Screen flow and ads (game_scene_ui.cpp).
  void ShowStartScreen();
  void Trigger(std::string_view name);
  void ShowRewardedThen(std::function<void()> reward);
  Routine UpdateAdsButtonEverySecond();
  Routine SwitchSceneAfterFade(std::string scene);
  Routine ShowNoticeFor(Ref<GameObject> notice, float seconds);
  void OnOverlayOpened();
  void OnOverlayClosed();

  int _overlayPanelDepth = 0;
  int _sharedOverlayCloseCount = 0;
  Ref<GameObject> storePanel_;
};

}  // namespace dogsim
