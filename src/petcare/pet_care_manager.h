#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "petcare/care_style.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class PlayerMoveController;
class RawImage;
class RectTransform;
class Slider;
class Text;

}  // namespace dogsim

namespace dogsim {

/// The dog's three care needs (hunger, sleep, happiness, each 0 to 100):
/// their decay while playing and while the game is closed, saving and
/// loading, the penalties other systems read as multipliers, hunger damage,
/// the automatic bonuses, and the care actions (free actions on real-time
/// cooldowns, coin actions, ad-backed packs and the welcome-back rewards).
///
/// It also owns the care screens: the HUD with three bars, the care panel
/// (home) or drawer (maps), the welcome-back dialog, the vignette and the
/// floating supply button, each found in the scene by name or made from its
/// template under "PetCare/", with controls bound by child name.
///
/// One lives in the home scene and in each outdoor map; others reach it
/// through `Instance` and must allow it to be absent.
class PetCareManager : public Behaviour {
 public:
  static Ref<PetCareManager> Instance;
  /// Screen pieces found or made while hidden, so later look-ups find them.
  static Ref<GameObject> cachedCarePanel;
  static Ref<GameObject> cachedWelcomeBack;
  static Ref<GameObject> cachedFloatingBtn;

  static constexpr float HUNGER_DECAY_PER_SEC = 0.0333f;
  static constexpr float SLEEP_DECAY_PER_SEC = 0.025f;
  static constexpr float HAPPY_DECAY_PER_SEC = 0.0167f;
  static constexpr float FEED_COOLDOWN_SEC = 300.0f;
  static constexpr float REST_COOLDOWN_SEC = 480.0f;
  static constexpr float PLAY_COOLDOWN_SEC = 300.0f;
  static constexpr int MAX_SUPPLY_PER_DAY = 3;
  static constexpr int PREMIUM_COST = 40;

  float hunger = 80.0f;
  float sleep = 80.0f;
  float happiness = 80.0f;
  float lastDecayTime = 0.0f;
  float lastSaveTime = 0.0f;
  bool hungerDamageTicking = false;
  float hungerDamageTimer = 0.0f;
  float decayReductionFactor = 0.0f;
  float sledRideTimer = 0.0f;
  bool sledBonusGiven = false;
  /// The dog's movement controller, looked up on first need and again whenever it is gone.
  Ref<PlayerMoveController> cachedPMC;
  float warningFlashTimer = 0.0f;

  Ref<GameObject> hudRoot;
  Ref<Button> hudClickArea;
  Ref<Slider> hudHungerSlider, hudSleepSlider, hudHappySlider;
  Ref<Image> hudHungerIcon, hudSleepIcon, hudHappyIcon;
  Ref<Text> hudHungerText, hudSleepText, hudHappyText;
  Ref<GameObject> hudWarningIcon1, hudWarningIcon2, hudWarningIcon3;

  Ref<GameObject> carePanelRoot;
  Ref<GameObject> carePanelOverlay;
  Ref<Slider> careHungerSlider, careSleepSlider, careHappySlider;
  Ref<Text> careHungerText, careSleepText, careHappyText;
  Ref<Text> careHungerDebuff, careSleepDebuff, careHappyDebuff;
  Ref<Button> freeFeedBtn, freeRestBtn, freePlayBtn;
  Ref<Text> freeFeedCooldown, freeRestCooldown, freePlayCooldown;
  Ref<Button> premiumFeedBtn, premiumRestBtn, premiumPlayBtn;
  Ref<Button> adSupplyBtn;
  Ref<Text> adSupplyCountText;
  Ref<Button> carePanelCloseBtn;
  /// Why a coin button cannot buy: "Full" or "Not enough coins" ("" when it can).
  Ref<Text> premiumFeedNote, premiumRestNote, premiumPlayNote;
  /// The coin balance on the care controls.
  Ref<Text> careCoinText;
  /// The short notice that a video closed early pays nothing.
  Ref<GameObject> rewardNoticeTips;

  Ref<RectTransform> drawerRect;
  Ref<GameObject> drawerDimOverlay;
  Ref<RawImage> drawerNativeAdsRawImage;
  RoutineId drawerNativeAdRoutine;
  bool isDrawerMode = false;
  bool carePanelOpen = false;

  Ref<GameObject> welcomeBackRoot;
  Ref<Image> welcomeDogIcon;
  Ref<Text> welcomeTitleText, welcomeOfflineText;
  Ref<Slider> welcomeHungerSlider, welcomeSleepSlider, welcomeHappySlider;
  Ref<Text> welcomeHungerText, welcomeSleepText, welcomeHappyText;
  Ref<Button> welcomeFreeBtn, welcomeAdBtn, welcomeCloseBtn;

  Ref<CanvasGroup> vignetteGroup;
  Ref<GameObject> floatingBtnRoot;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  float GetSpeedMultiplier() const;
  float GetAttackMultiplier() const;
  float GetExpMultiplier() const;
  float GetCoinMultiplier() const;

  /// One decay step over `dt` seconds, reduced by `decayReductionFactor`.
  void CalculateDecay(float dt);
  /// Stores the reduction clamped to 0..1.
  void SetDecayReduction(float reduction);
  /// Adds `amount` to "hunger", "sleep" or "happiness" (capped at 100),
  /// stores the stats at once and refreshes the screens.
  void SceneBonusRestore(std::string_view attr, float amount);

  /// Whole-number stats and the save instant to the store.
  void SaveState();
  void LoadState();
  /// Decay for the time since the last save (floor 10), stored at once, and
  /// the welcome-back dialog after a long absence.
  void CheckOfflineDecay();

  void FreeFeed();
  void FreeRest();
  void FreePlay();
  /// The free buttons: the action when its cooldown is over, else the offer
  /// to skip the cooldown with a rewarded ad.
  void OnFreeFeedClick();
  void OnFreeRestClick();
  void OnFreePlayClick();
  void PremiumFeed();
  void PremiumRest();
  void PremiumPlay();
  void AdSupplyPack();
  void AdSkipCooldown(std::string_view type);
  void TryShowAdForCoins();
  void WelcomeBackFree();
  void WelcomeBackAd();

  bool IsFeedReady() const;
  bool IsRestReady() const;
  bool IsPlayReady() const;
  float GetFeedCooldownRemaining() const;
  float GetRestCooldownRemaining() const;
  float GetPlayCooldownRemaining() const;

  /// Cooldowns by action type ("Feed", "Sleep", "Play"), stored as the UTC
  /// tick count at which the action is available again.
  bool IsCooldownReady(std::string_view type) const;
  float GetCooldownRemaining(std::string_view type) const;
  void SetCooldown(std::string_view type, float seconds);
  void ClearCooldown(std::string_view type);
  static std::string GetCooldownRaw(std::string_view type);
  static void SetCooldownRaw(std::string_view type, std::string_view value);

  /// Ad supply packs used on the local date; a new date starts again at 0.
  int GetSupplyUsedToday() const;
  void IncrementSupplyUsed();

  /// Finds or makes the care screens of the current scene under its canvas.
  static void Initialize();
  /// Initialize, then bind every screen piece by name.
  void BindUIReferences();
  void UpdateHUD();
  void UpdateCarePanel();
  void UpdateAllUI();
  void UpdateVignette();
  void UpdateFloatingSupplyVisibility();
  /// The warning icons of the HUD, every frame.
  void ApplyDebuffs();
  void ToggleCarePanel();
  void ShowCarePanel();
  void HideCarePanel();
  /// The coin labels of the care controls and of the screen underneath.
  void RefreshCoinLabels();
  void ShowWelcomeBack(float offlineMinutes);
  void HideWelcomeBack();
  /// While the welcome-back dialog shows, its ad button follows whether a rewarded video is ready.
  void UpdateWelcomeBackAdButton();
  /// The welcome-back dialog exists and is shown.
  bool IsWelcomeBackVisible() const;
  static std::string FormatCooldownTime(float seconds) { return CareStyle::FormatCooldownTime(seconds); }

 private:
  /// Everything of one care action, so each rule reads one row of the table.
  struct CareAction {
    float PetCareManager::*stat;
    std::string_view cooldownType;
    float freeAmount;
    float cooldownSeconds;
    float premiumAmount;
    std::string_view premiumItemId;
    std::string_view freeEventId;
    std::string_view premiumEventId;
    void (*loadCooldown)(std::string& ticks);
    void (*storeCooldown)(std::string_view ticks);
    std::string_view freeButtonName;
    std::string_view cooldownTextName;
    std::string_view premiumButtonName;
    std::string_view premiumNoteName;
    Ref<Button> PetCareManager::*freeButton;
    Ref<Text> PetCareManager::*cooldownText;
    Ref<Button> PetCareManager::*premiumButton;
    Ref<Text> PetCareManager::*premiumNote;
    void (PetCareManager::*freeClick)();
    void (PetCareManager::*premiumClick)();
  };
  static const CareAction kFeed;
  static const CareAction kRest;
  static const CareAction kPlay;
  static const CareAction* const kActions[3];
  /// The action of a cooldown type, or null for an unknown one.
  static const CareAction* FindAction(std::string_view type);

  void RunFreeAction(const CareAction& action);
  void RunFreeClick(const CareAction& action);
  void RunPremiumAction(const CareAction& action);
  void OnRestoreComplete();
  void OnSupplyRewarded();
  void OnWelcomeBackAdRewarded();
  void ResetSupplyCountOnNewDay() const;

  void StepDecay(float now);
  void StepPeriodicSave(float now);
  void StepHungerDamage(float dt);
  /// Counts the current sled ride; one of 10 seconds or more pays +15 happiness once.
  void StepSledBonus(float dt);
  Routine ShowWelcomeBackAfterDelay(float offlineMinutes);

  /// The stored end of a cooldown, or none when it is not set. An end further
  /// ahead than the action's own cooldown (the clock was set back after the
  /// action) is moved to one cooldown from now and stored so.
  static std::optional<Ticks> CooldownEnd(std::string_view type);
  static float CooldownLengthSeconds(std::string_view type);

  void BindHUD();
  void BindCareControls();
  void BindWelcomeBack();
  void BindVignette();
  void BindFloatingButton();
  void WireButton(Button* button, void (PetCareManager::*action)());
  void UpdateFreeButton(const CareAction& action, Button* button, Text* cooldownText);
  void UpdatePremiumButton(const CareAction& action, Button* button, Text* note);
  void WireBackdrop(GameObject* backdrop);
  void UpdateSupplyButton();
  void StartDrawerNativeAd();
  void StopDrawerNativeAd();
  Routine ShowDrawerNativeAdNextFrame();
  void RefreshAfterAd();

  static bool IsRewardAdAvailable();
  /// Shows a rewarded ad when one is ready; `onRewarded` runs once the
  /// player has earned the reward, and never otherwise.
  void ShowRewardedAd(std::function<void()> onRewarded);
  /// The engine draws the on-screen controls over the UI; the open care
  /// controls put them away and give them back.
  bool hidTouchControls_ = false;
  static void TrackDesign(std::string_view eventName, int eventValue);
};

}  // namespace dogsim
