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
class ParticleSystem;
class PlayerMoveController;
class QuestGiver;
class QuestJournal;
class Slider;
class Text;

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

  RoutineId levelUpTipsRoutine_;

  // Pickup rewards
  void PlayCoinBurst();
  Routine HidePickupLater();
  RoutineId pickupRoutine_;
  /// The input source of the drive button, made on its first press.
  int driveButtonSource_ = 0;
};

}  // namespace dogsim
