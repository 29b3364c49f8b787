/*
 * Keeps the dog's level, experience and health and passes every change on to the HUD. Start loads
 * the stored level and experience and fills health; Update only closes the grace window and
 * regenerates. Attacks, which respect the window, and hunger, which does not, both end in Die,
 * after which further damage is ignored until Revive or Death(false) clears the flag. AddLevelExp
 * stores experience and calls AddLevel, which stores the level. The HUD, sound, reward and
 * analytics objects may each be absent, so they are looked up at each use.
 */
#include "dog/player.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player_move_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/time.h"
#include "progression/level_reward_manager.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

Ref<Player> Player::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { Player::Instance.reset(); }};

constexpr float kUnhappyExpFactor = 0.5f;
constexpr float kUnhappyBelow = 30.0f;
constexpr int kReviveHealth = 50;
constexpr float kRegenInterval = 1.0f;

/// Whole points of damage; a value that is not a number or beyond an int deals none or the most.
int WholeDamage(float amount) {
  // NaN must go first: clamp would let it through, and converting it to int is undefined. The cast
  // drops the fraction, so 7.9 costs 7 points and 0.6 costs none.
  if (std::isnan(amount)) return 0;
  return static_cast<int>(std::clamp(amount, -1.0e9f, 1.0e9f));
}

ExploreUI* Hud() { return ExploreUI::main.get(); }

}  // namespace

void Player::Awake() { Instance = this; }

void Player::Start() {
  if (!playerMove) playerMove = getComponent<PlayerMoveController>();
  CurrentLevel = PlayerPrefsKey::PlayerLevel();
  CurrentExp = PlayerPrefsKey::PlayerCurrentExp();
  CurrentHealth = MaxHealth();
  UpdateMainUI();
}

void Player::Update() {
  RefreshDamageWindow();
  StepRegeneration(Time::deltaTime());
}

void Player::OnDestroy() {
  // A newer player may already have taken over Instance, and destroying the old one must not clear
  // it.
  if (Instance.get() == this) Instance.reset();
}

// Sets the flag without touching health or the HUD, unlike Die. Writing false does not wake the
// movement controller; Revive does that.
void Player::Death(bool value) {
  death = value;
  if (!value) return;
  if (PlayerMoveController* move = playerMove.get()) move->Death();
}

int Player::MaxHealth() const { return PlayerPrefsKey::MaxHealth(); }

float Player::MaxExp() const {
  // Level 1 reads table entry 0; the clamp keeps the index inside the table whatever CurrentLevel
  // holds.
  const int level = std::clamp(CurrentLevel, 1, PlayerPrefsKey::MAX_LEVEL);
  return static_cast<float>(PlayerPrefsKey::PlayerLevelExp[static_cast<std::size_t>(level - 1)]);
}

void Player::AddLevelExp(float value) {
  if (CurrentLevel >= MaxLevel) return;
  if (!std::isfinite(value)) {
    Log::warning("[Player] experience gain is not a number; ignored");
    return;
  }
  PetCareManager* care = PetCareManager::Instance.get();
  const float factor = care != nullptr && care->happiness < kUnhappyBelow ? kUnhappyExpFactor : 1.0f;
  CurrentExp += factor * value;
  if (CurrentExp >= MaxExp()) {
    // Subtract before AddLevel, because MaxExp depends on the current level. The call with 0 then
    // handles any further level: if two levels need 100 and 150, a total of 260 leaves 160, then
    // 10.
    CurrentExp -= MaxExp();
    AddLevel();
    AddLevelExp(0.0f);
  }
  PlayerPrefsKey::PlayerCurrentExp(CurrentExp);
  if (ExploreUI* hud = Hud()) hud->UpdateData("LevelExp", CurrentExp, MaxExp());
}

void Player::AddLevel() {
  CurrentLevel = std::clamp(CurrentLevel + 1, 1, MaxLevel);
  PlayerPrefsKey::PlayerLevel(CurrentLevel);
  CurrentHealth = MaxHealth();
  UpdateMainUI();
  if (AudioManager* sound = AudioManager::main.get()) sound->PlaySound("LevelUp");
  if (ExploreUI* hud = Hud()) hud->ShowLevelUpTips();
  if (LevelRewardManager* rewards = LevelRewardManager::Instance.get()) rewards->OnLevelUp(CurrentLevel);
  GameEvents::OnLevelUp.raise(CurrentLevel);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->TrackLevelUp(CurrentLevel);
}

// The window is refreshed here too, so a hit arriving before this frame's Update is not refused by
// an expired flag. A hit at 10.0 s with a delay of 0.5 blocks others until 10.5 s; a fatal hit
// opens no window.
void Player::GetDamaged(float amount) {
  RefreshDamageWindow();
  if (death || isTakingDamage) return;
  if (PlayerMoveController* move = playerMove.get()) move->GetDamage();
  CurrentHealth -= WholeDamage(amount);
  ChangeBloodBar();
  if (CurrentHealth > 0) {
    isTakingDamage = true;
    damageWindowEnd_ = Time::time() + static_cast<double>(damageDelay);
    return;
  }
  Die();
}

void Player::ApplyPetCareDamage(float amount) {
  if (death) return;
  CurrentHealth = std::max(0, CurrentHealth - WholeDamage(amount));
  ChangeBloodBar();
  if (CurrentHealth <= 0) Die();
}

void Player::Die() {
  death = true;
  if (PlayerMoveController* move = playerMove.get()) move->Death();
  if (ExploreUI* hud = Hud()) hud->PlayerDeath();
}

// From -20 health becomes 30; from -60 the sum is -10, so the dog gets 1.
void Player::Revive() {
  death = false;
  // A revive that still left 0 or less would be paid for and leave the dog dying.
  CurrentHealth = std::max(1, CurrentHealth + kReviveHealth);
  ChangeBloodBar();
  if (PlayerMoveController* move = playerMove.get()) move->Revive();
}

void Player::UpdateMainUI() {
  ExploreUI* hud = Hud();
  if (hud == nullptr) return;
  hud->UpdateData("Level", static_cast<float>(CurrentLevel), static_cast<float>(MaxLevel));
  // Reads the stored experience, which during a level-up is still the old value; AddLevelExp sends
  // the new one once it has stored it.
  hud->UpdateData("LevelExp", PlayerPrefsKey::PlayerCurrentExp(), MaxExp());
  hud->UpdateData("Health", Health(), static_cast<float>(MaxHealth()));
}

void Player::ChangeBloodBar() {
  if (ExploreUI* hud = Hud()) hud->UpdateData("Health", Health(), static_cast<float>(MaxHealth()));
}

void Player::StepRegeneration(float dt) {
  if (death || !LevelRewardManager::IsRewardUnlocked("HpRegen")) return;
  hpRegenTimer += dt;
  if (hpRegenTimer < kRegenInterval) return;
  // Subtracting instead of zeroing keeps the remainder: 1.25 s leaves 0.25 s. The timer also runs
  // at full health, so no points are saved up for later.
  hpRegenTimer -= kRegenInterval;
  if (CurrentHealth >= MaxHealth()) return;
  CurrentHealth = std::min(CurrentHealth + 1, MaxHealth());
  ChangeBloodBar();
}

void Player::RefreshDamageWindow() {
  if (isTakingDamage && Time::time() >= damageWindowEnd_) isTakingDamage = false;
}

}  // namespace dogsim
