#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class DailyChallengeManager;
class DailyChallengeUI;
class Button;
class GameObject;
class Image;
class InDoorControl;
class ParticleSystem;
class PlayerMoveController;
class QuestGiver;
class QuestJournal;
class QuestRewardPopup;
class Slider;
class Text;
class ThemeEnterControl;
class VegetableItem;

/// The screen layer of an outdoor map: it starts the map's music, care
/// screens and growth managers and reports the map entry; it shows the coin
/// balance, the dog's portrait, level, health and experience; it pays coins
/// through the one rule that applies "CoinBoost50"; and it handles the dog's
/// death and the two ways back to life (a rewarded video or 60 coins).
/// World objects reach it through `main`.
class ExploreUI : public Behaviour {
 public:
  static Ref<ExploreUI> main;

  static constexpr int kReviveCost = 60;

  Ref<Text> coinText;
  Ref<Image> playerIcon;
  Ref<Text> playerLevel;
  Ref<Slider> healthSlider;
  Ref<Slider> LevelExpSlider;
  Ref<GameObject> MainPanel;
  Ref<GameObject> TouchControlsPanel;
  Ref<GameObject> RevivePanel;
  Ref<GameObject> ReviveCoinPanel;
  Ref<GameObject> NoEnoughCoinPanel;
  Ref<GameObject> VideoPanel;
  std::shared_ptr<AudioClip> backgroundClip;
  Ref<GameObject> levelUpTips;
  /// The dog's movement controller, set by the dog loader.
  Ref<PlayerMoveController> player;
  /// The quest journal on the dog and the map's quest giver, set by the dog loader.
  Ref<QuestJournal> questJour;
  Ref<QuestGiver> questGiver;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// "Level", "Health" or "LevelExp" with the current and the largest value.
  void UpdateData(std::string_view dataName, float currentValue, float maxValue);
  void ShowLevelUpTips();
  void PlayerDeath();
  void ShowRevivePanel();
  /// Pays `value` coins, half as many again with "CoinBoost50", rounded to even.
  void AddCoins(int value, std::string_view itemType, std::string_view itemId);
  void UpdataCoinsLbl();

  // Pickup rewards
  /// The coin burst, played at the dog, and the pickup's caption and experience caption.
  Ref<ParticleSystem> coinParticle;
  Ref<Text> tasklbl;
  Ref<Text> taskExplbl;
  /// Pays `coin` coins scaled by the care coin multiplier (not by
  /// "CoinBoost50") and `exp` experience, with the burst and the caption
  /// `tips` on screen for a few seconds.
  void ShowCoinParticle(int coin, int exp, std::string_view tips);

  /// Button handlers of the revive panels.
  void ShowReviveVideo();
  void ReviveCoin();
  /// The paid revive: banner away, the dog back to life, the video panel closed.
  void Revive();

  // Context buttons of theme zones, indoor spots and the vegetable stand
  /// The theme zone whose enter button shows, and the indoor spot whose action button shows.
  Ref<ThemeEnterControl> EnterControl;
  Ref<InDoorControl> IndoorControl;
  Ref<GameObject> EnterButton;
  Ref<GameObject> HornButton;
  Ref<GameObject> PitchMachineButton;
  Ref<GameObject> EatButton;
  Ref<GameObject> SleepButton;
  /// Remembers the zone; shows the enter button, the main panel and the
  /// movement controls, and lets the music play again.
  void ShowEnterButton(ThemeEnterControl& control);
  void HideEnterButton();
  /// Remembers the spot and shows the button of its action name.
  void ShowIndoorButton(InDoorControl& control);
  void HideInDoorButton();
  /// The enter button: the zone plays with the HUD and the music away.
  void ClickEnter();
  /// The indoor buttons: 0 eat (hunger +40), 1 sleep (sleep +40), 2 carry
  /// (happiness +30), 3 play (happiness +20), then the spot's action. Nothing
  /// happens while the spot's action plays.
  void InDoorAction(int ActionType);
  /// The on-screen movement controls: the panel when the map has one, and
  /// the engine's stick and buttons.
  void SetMovementControls(bool shown);
  Ref<GameObject> NoMountTips;
  /// The no-sled notice, for two seconds.
  void ShowNoMountTips();
  Ref<GameObject> BuyVegButton;
  Ref<Text> VegPricelbl;
  /// The vegetable on offer.
  Ref<VegetableItem> veg;
  /// Shows or hides the buy button with the price and remembers the vegetable.
  void SetVegBuyButton(bool show, int price, VegetableItem* vegetable);
  /// The buy button: takes the price, completes the purchase, hunger +25.
  /// Refused before any coins are spent when the vegetable or its sled is gone.
  void VegBuyClick();

  // Context buttons of vehicles
  Ref<Button> DriveCarButton;
  Ref<Button> MountButton;
  void ShowDriveButton();
  void HideDriveButton();
  void SetMountButton(bool show);
  /// The drive button: a press of action button 4, as a gamepad's would be.
  void DriveClick();
  /// The mount button: the dog takes up or lets go of the sled it stands at.
  void MountClick();

  // Growth entries
  Ref<Button> dailyChallengeButton;
  Ref<GameObject> dailyChallengeRedDot;
  Ref<DailyChallengeUI> dailyChallengeUI;
  Ref<DailyChallengeManager> dailyChallengeManager;
  Ref<Button> screenshotButton;
  void OnDailyChallengeClick();
  void OnScreenshotClick();

 private:
  void ShowPortrait();
  void GrowthSetup();
  void DailyChallengeEntrySetup();
  void ScreenshotSetup();
  GameObject* BuildFallbackScreenshotButton();
  Routine RefreshChallengeRedDot();
  void ReportMapEntry();
  Routine HideLevelUpTipsLater();
  Routine ShowRevivePanelLater();

  // Context buttons of theme zones, indoor spots and the vegetable stand
  PlayerMoveController* DogMovement();
  void FaceDogTowards(const InDoorControl& spot);
  Routine HideNoMountTipsLater();
  RoutineId noMountTipsRoutine_;
  /// The price on the buy button; -1 when it is not a price.
  int PriceOnLabel() const;

  RoutineId levelUpTipsRoutine_;

  // Pickup rewards
  void PlayCoinBurst();
  Routine HidePickupLater();
  RoutineId pickupRoutine_;
  /// The input source of the drive button, made on its first press.
  int driveButtonSource_ = 0;

  // Quests
 public:
  /// The quest reward panel; made from its template at start when the map has none.
  Ref<QuestRewardPopup> questRewardPopup;
  /// Opens the quest reward panel (made from its template when missing) with these
  /// amounts; with no panel at all, pays them at once.
  void ShowQuestReward(int coins, int exp);

 private:
  /// Start's quest step: the automatic acceptor (and its success notice) and the reward panel.
  void QuestSetup();
};

}  // namespace dogsim
