/*
 * Keeps the dog's hunger, sleep and happiness, lets them fall during play and while the game is
 * closed, and turns care actions, videos and bonuses into gains. Start loads the stats, binds the
 * screens and then charges the time away; from there Update runs decay, saving, hunger damage and
 * the sled bonus. A gain changes the stats, saves them and refreshes the screens, in that order.
 * Three CareAction tables drive feeding, resting and playing through the same code. Instance marks
 * the one manager in charge, and a duplicate leaves stats and screens alone.
 */
#include "petcare/pet_care_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "dog/player_move_controller.h"
#include "petcare/rewarded_video.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ticks_text.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/level_reward_manager.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "screens/panel_lookup.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "world/sled_control.h"

namespace dogsim {

// The manager in charge and the screen pieces it found or made; Awake and Initialize fill these,
// and OnDestroy and the run reset empty them.
Ref<PetCareManager> PetCareManager::Instance;
Ref<GameObject> PetCareManager::cachedCarePanel;
Ref<GameObject> PetCareManager::cachedWelcomeBack;
Ref<GameObject> PetCareManager::cachedFloatingBtn;

namespace {

// Initialize sets cachedFloatingBtn only outside the home scene, so without this clearing a
// reference from an earlier scene would stay in place there.
void ClearScreenCaches() {
  PetCareManager::cachedCarePanel.reset();
  PetCareManager::cachedWelcomeBack.reset();
  PetCareManager::cachedFloatingBtn.reset();
}

const RunStaticsRegistrar kResetInstance{[] {
  PetCareManager::Instance.reset();
  ClearScreenCaches();
}};

// Stats run from 0 to 100; below 30 a stat brings a penalty, below 10 a harsher one. The
// comparisons are strict, so exactly 30 or exactly 10 does not yet count as below.
constexpr float kMaxStat = 100.0f;
constexpr float kCriticalStat = 10.0f;
constexpr float kPenaltyStat = 30.0f;
constexpr float kWelcomeBackStat = 50.0f;
// Time away takes a stat no lower than this, while decay during play can take it to 0.
constexpr float kOfflineFloor = 10.0f;
constexpr double kMinOfflineSeconds = 60.0;
constexpr double kWelcomeBackMinutes = 30.0;
constexpr float kWelcomeBackDelay = 0.5f;
constexpr float kDecayStepSeconds = 1.0f;
constexpr float kSaveIntervalSeconds = 5.0f;
constexpr float kHungerDamageInterval = 1.0f;
constexpr float kHungerDamage = 2.0f;
constexpr float kSledRideBonusSeconds = 10.0f;
constexpr float kSledRideHappiness = 15.0f;
constexpr float kRewardDecayReduction = 0.3f;
constexpr float kSupplyAmount = 50.0f;
constexpr float kWelcomeBackFreeAmount = 10.0f;
constexpr float kWelcomeBackAdValue = 80.0f;
constexpr int kAdCoinsReward = 50;
constexpr int kNoValue = -1;
// From here up a stat counts as full: the care buttons are disabled and their labels read "Full".
constexpr float kNotNeededStat = 95.0f;
constexpr float kFloatingSupplyStat = 40.0f;
constexpr int kFloatingSupplyMaxUsed = 2;
constexpr const char* kHomeSceneName = "GameScene";
constexpr const char* kDogSpritePrefix = "OutDoor/Player";

// A negative amount lowers the stat, stopping at 0; 80 plus 35 gives 100, not 115.
float AddCapped(float stat, float amount) { return std::clamp(stat + amount, 0.0f, kMaxStat); }

// With a factor of 0.7, 1000 seconds away cost as much as 700 seconds at the full rate.
float OfflineDecayed(float stat, double elapsed, float ratePerSecond, float factor) {
  return static_cast<float>(std::max<double>(kOfflineFloor, stat - elapsed * ratePerSecond * factor));
}

/// A stored stat kept within 0..100; one outside it is logged.
float LoadedStat(std::string_view key, int stored) {
  const int kept = std::clamp(stored, 0, static_cast<int>(kMaxStat));
  if (kept != stored) {
    Log::warning("[PetCareManager] stored " + std::string(key) + " " + std::to_string(stored) +
                 " is outside 0..100; " + std::to_string(kept) + " is used");
  }
  return static_cast<float>(kept);
}

/// Today's stored supply count; a count below 0 is logged and stored as 0.
int StoredSupplyCount() {
  const int stored = PlayerPrefsKey::PetCare_SupplyUsedToday();
  if (stored >= 0) return stored;
  Log::warning("[PetCareManager] stored supply count " + std::to_string(stored) + " is below 0; 0 is used");
  // Stored back, so the next read finds 0 and the warning is not logged again.
  PlayerPrefsKey::PetCare_SupplyUsedToday(0);
  return 0;
}

float GameTimeNow() { return static_cast<float>(Time::time()); }

MobileAdsManager* Ads() { return MobileAdsManager::Instance.get(); }

template <typename T>
Ref<T> Child(GameObject* parent, std::string_view name) {
  return PanelLookup::FindChild<T>(parent, name);
}

// The slider gets a share from 0 to 1 and the text drops the fraction: 87.6 gives 0.876 and "87".
void ShowStat(Slider* slider, Text* text, float value) {
  if (slider != nullptr) slider->setValue(value / kMaxStat);
  if (text != nullptr) text->setText(std::to_string(static_cast<int>(value)));
}

void ShowCareStat(Slider* slider, Text* text, Text* debuff, CareStat stat, float value) {
  ShowStat(slider, text, value);
  if (slider != nullptr) {
    // The colour goes on the image of the fill, so a slider without a fill or without an image
    // keeps its look.
    if (RectTransform* fill = slider->fillRect()) {
      if (auto* image = fill->gameObject().getComponent<Image>()) {
        image->setColor(CareStyle::SliderFill(value));
      }
    }
  }
  if (debuff != nullptr) {
    const std::string penalty = CareStyle::DebuffText(stat, value);
    debuff->setText(penalty);
    debuff->gameObject().setActive(!penalty.empty());
  }
}

void ShowStatIcon(Image* icon, float value) {
  if (icon == nullptr) return;
  icon->setColor(icon->color().withAlpha(CareStyle::StatIconAlpha(value, GameTimeNow())));
}

void ShowWarningIcon(GameObject* icon, float value, float flashTimer) {
  if (icon == nullptr) return;
  const bool shown = CareStyle::IsWarningShown(value);
  icon->setActive(shown);
  if (!shown) return;
  if (auto* image = icon->getComponent<Image>()) image->setColor(CareStyle::WarningColor(value, flashTimer));
}

/// A copy of the template under `parent`, named `name`; null (logged) without the template.
GameObject* MakeFromTemplate(std::string_view path, std::string name, Transform& parent) {
  const Template* source = Resources::Load(path);
  if (source == nullptr) {
    Log::warning("[PetCareManager] missing template " + std::string(path));
    return nullptr;
  }
  GameObject* copy = Resources::Instantiate(source, &parent);
  // Later lookups go by name, so the copy must carry the name they ask for.
  copy->setName(std::move(name));
  return copy;
}

// Hides the piece whether it was found or made, so a panel left shown in the scene starts closed.
// The result is null when the piece is not there and its template is missing.
GameObject* FindOrMakeHidden(std::string_view name, std::string_view path, Transform& parent) {
  GameObject* piece = PanelLookup::FindInScene(name);
  if (piece == nullptr) piece = MakeFromTemplate(path, std::string(name), parent);
  panel_controls::SetShown(piece, false);
  return piece;
}

/// Draws a piece made now under the open drawer rather than over it.
void PlaceBehind(GameObject* piece, GameObject* front) {
  if (piece == nullptr || front == nullptr) return;
  Transform& pieceTransform = piece->transform();
  Transform& frontTransform = front->transform();
  if (pieceTransform.parent() != frontTransform.parent()) return;
  // Later siblings are drawn over earlier ones. With the front at 4 and the piece at 5, the piece
  // takes 4 and the front moves to 5.
  if (pieceTransform.siblingIndex() > frontTransform.siblingIndex()) {
    pieceTransform.setSiblingIndex(frontTransform.siblingIndex());
  }
}

// Matches any scene whose name contains the text, not just the exact name.
bool IsHomeScene() { return SceneManager::activeSceneName().find(kHomeSceneName) != std::string::npos; }

}  // namespace

// The fields are filled by position, so their order must follow the struct: stat, cooldown type,
// free gain, cooldown length, premium gain, then item and event ids, accessors of the stored
// cooldown, control names, the members that hold those controls, and the two click handlers. The
// member pointers let one function serve all three actions.
const PetCareManager::CareAction PetCareManager::kFeed{&PetCareManager::hunger,
                                                       "Feed",
                                                       35.0f,
                                                       FEED_COOLDOWN_SEC,
                                                       60.0f,
                                                       "PremFeed",
                                                       "Care:Feed:Free",
                                                       "Care:Feed:Premium",
                                                       &PlayerPrefsKey::PetCare_FeedCooldownInto,
                                                       &PlayerPrefsKey::PetCare_FeedCooldown,
                                                       "FreeFeedBtn",
                                                       "FreeFeedCooldown",
                                                       "PremiumFeedBtn",
                                                       "PremiumFeedNote",
                                                       &PetCareManager::freeFeedBtn,
                                                       &PetCareManager::freeFeedCooldown,
                                                       &PetCareManager::premiumFeedBtn,
                                                       &PetCareManager::premiumFeedNote,
                                                       &PetCareManager::OnFreeFeedClick,
                                                       &PetCareManager::PremiumFeed};
// Its cooldown type is "Sleep" although the controls and events say Rest; FindAction knows it only
// by that type.
const PetCareManager::CareAction PetCareManager::kRest{&PetCareManager::sleep,
                                                       "Sleep",
                                                       35.0f,
                                                       REST_COOLDOWN_SEC,
                                                       60.0f,
                                                       "PremRest",
                                                       "Care:Rest:Free",
                                                       "Care:Rest:Premium",
                                                       &PlayerPrefsKey::PetCare_SleepCooldownInto,
                                                       &PlayerPrefsKey::PetCare_SleepCooldown,
                                                       "FreeRestBtn",
                                                       "FreeRestCooldown",
                                                       "PremiumRestBtn",
                                                       "PremiumRestNote",
                                                       &PetCareManager::freeRestBtn,
                                                       &PetCareManager::freeRestCooldown,
                                                       &PetCareManager::premiumRestBtn,
                                                       &PetCareManager::premiumRestNote,
                                                       &PetCareManager::OnFreeRestClick,
                                                       &PetCareManager::PremiumRest};
const PetCareManager::CareAction PetCareManager::kPlay{&PetCareManager::happiness,
                                                       "Play",
                                                       30.0f,
                                                       PLAY_COOLDOWN_SEC,
                                                       50.0f,
                                                       "PremPlay",
                                                       "Care:Play:Free",
                                                       "Care:Play:Premium",
                                                       &PlayerPrefsKey::PetCare_PlayCooldownInto,
                                                       &PlayerPrefsKey::PetCare_PlayCooldown,
                                                       "FreePlayBtn",
                                                       "FreePlayCooldown",
                                                       "PremiumPlayBtn",
                                                       "PremiumPlayNote",
                                                       &PetCareManager::freePlayBtn,
                                                       &PetCareManager::freePlayCooldown,
                                                       &PetCareManager::premiumPlayBtn,
                                                       &PetCareManager::premiumPlayNote,
                                                       &PetCareManager::OnFreePlayClick,
                                                       &PetCareManager::PremiumPlay};
// FindAction, the control binding and the panel refresh loop over this, so an action left out
// would have neither a cooldown nor bound buttons.
const PetCareManager::CareAction* const PetCareManager::kActions[3] = {&kFeed, &kRest, &kPlay};

// Null for an unknown type, which the callers take as no cooldown: it counts as ready with 0
// seconds left, and nothing is stored for it.
const PetCareManager::CareAction* PetCareManager::FindAction(std::string_view type) {
  for (const CareAction* action : kActions) {
    if (action->cooldownType == type) return action;
  }
  return nullptr;
}

// The first manager stays, and a later one destroys its object without touching Instance. Start,
// Update and the pause, quit and destroy handlers compare themselves with Instance before they
// act.
void PetCareManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void PetCareManager::Start() {
  // A duplicate destroys itself in Awake; meanwhile it must neither bind the
  // screens nor save its own defaults over the stored stats.
  if (Instance.get() != this) return;
  // The order matters: stats are loaded before decay is taken off them, and the panels are bound
  // before CheckOfflineDecay may start the welcome-back popup.
  LoadState();
  // The reward's slower decay must already hold for the time away.
  if (LevelRewardManager::IsRewardUnlocked("DecayReduce30")) SetDecayReduction(kRewardDecayReduction);
  BindUIReferences();
  CheckOfflineDecay();
  // The time away has just been settled, so the first decay step counts from here and not from the
  // start of the game clock.
  lastDecayTime = GameTimeNow();
  lastSaveTime = lastDecayTime;
  UpdateAllUI();
}

void PetCareManager::Update() {
  if (Instance.get() != this) return;
  const float now = GameTimeNow();
  warningFlashTimer += Time::deltaTime();
  StepDecay(now);
  ApplyDebuffs();
  StepPeriodicSave(now);
  StepHungerDamage(Time::deltaTime());
  StepSledBonus(Time::deltaTime());
  UpdateWelcomeBackAdButton();
}

// Going to the background saves; coming back reads the stats again and charges the time since the
// saved timestamp. Less than 60 seconds away costs nothing here.
void PetCareManager::OnApplicationPause(bool paused) {
  if (Instance.get() != this) return;
  if (paused) {
    SaveState();
    return;
  }
  LoadState();
  CheckOfflineDecay();
  UpdateAllUI();
}

void PetCareManager::OnApplicationQuit() {
  if (Instance.get() == this) SaveState();
}

void PetCareManager::OnDestroy() {
  // A duplicate going away must not clear the Instance and caches that the live manager uses.
  if (Instance.get() != this) return;
  Instance.reset();
  ClearScreenCaches();
}

// A factor of 0.7 takes off 30 percent and 0.5 takes off half, the same cuts that the texts in
// CareStyle name. Coins are cut only below 10, the other three already below 30.
float PetCareManager::GetSpeedMultiplier() const { return hunger < kPenaltyStat ? 0.7f : 1.0f; }
float PetCareManager::GetAttackMultiplier() const { return sleep < kPenaltyStat ? 0.7f : 1.0f; }
float PetCareManager::GetExpMultiplier() const { return happiness < kPenaltyStat ? 0.5f : 1.0f; }
float PetCareManager::GetCoinMultiplier() const { return happiness < kCriticalStat ? 0.5f : 1.0f; }

void PetCareManager::CalculateDecay(float dt) {
  // A reduction of 0.3 leaves 0.7 of the normal loss; at 1 the stats stand still.
  const float factor = 1.0f - decayReductionFactor;
  hunger = std::max(0.0f, hunger - HUNGER_DECAY_PER_SEC * dt * factor);
  sleep = std::max(0.0f, sleep - SLEEP_DECAY_PER_SEC * dt * factor);
  happiness = std::max(0.0f, happiness - HAPPY_DECAY_PER_SEC * dt * factor);
}

void PetCareManager::SetDecayReduction(float reduction) {
  // These bounds keep the decay factor between 0 and 1, so decay can never raise a stat.
  decayReductionFactor = std::isnan(reduction) ? 0.0f : std::clamp(reduction, 0.0f, 1.0f);
}

void PetCareManager::SceneBonusRestore(std::string_view attr, float amount) {
  // A NaN would get through the clamp in AddCapped and stay in the stat, so it is refused before
  // anything changes.
  if (std::isnan(amount)) {
    Log::warning("[PetCareManager] bonus for " + std::string(attr) + " is not a number; nothing changes");
    return;
  }
  if (attr == "hunger") {
    hunger = AddCapped(hunger, amount);
  } else if (attr == "sleep") {
    sleep = AddCapped(sleep, amount);
  } else if (attr == "happiness") {
    happiness = AddCapped(happiness, amount);
  } else {
    // An unknown name changes no stat, though the save and the refresh below still run.
    Log::warning("[PetCareManager] unknown care stat for a bonus: " + std::string(attr));
  }
  // Saved at once: a map change right after a bonus must not lose it.
  SaveState();
  UpdateAllUI();
}

// Stats and timestamp belong together: CheckOfflineDecay charges the time since this timestamp
// against these stats, so writing only one of them would charge time twice or skip it. Fractions
// are cut off, so 54.8 is stored as 54.
void PetCareManager::SaveState() {
  PlayerPrefsKey::HungerValue(static_cast<int>(hunger));
  PlayerPrefsKey::SleepValue(static_cast<int>(sleep));
  PlayerPrefsKey::HappyValue(static_cast<int>(happiness));
  PlayerPrefsKey::LastPlayTimestamp(TicksText(Clock::utcNow()).view());
}

void PetCareManager::LoadState() {
  hunger = LoadedStat("HungerValue", PlayerPrefsKey::HungerValue());
  sleep = LoadedStat("SleepValue", PlayerPrefsKey::SleepValue());
  happiness = LoadedStat("HappyValue", PlayerPrefsKey::HappyValue());
}

void PetCareManager::CheckOfflineDecay() {
  const std::optional<Ticks> savedAt = parseTicks(PlayerPrefsKey::LastPlayTimestamp());
  if (!savedAt) return;
  const double elapsed = secondsFromTicks(Clock::utcNow() - *savedAt);
  // Catches short breaks, and also a negative span when the clock stands earlier than the save.
  if (elapsed < kMinOfflineSeconds) return;
  const float factor = 1.0f - decayReductionFactor;
  hunger = OfflineDecayed(hunger, elapsed, HUNGER_DECAY_PER_SEC, factor);
  sleep = OfflineDecayed(sleep, elapsed, SLEEP_DECAY_PER_SEC, factor);
  happiness = OfflineDecayed(happiness, elapsed, HAPPY_DECAY_PER_SEC, factor);
  // Saved at once, so the next scene neither decays the same time again nor welcomes the dog back twice.
  SaveState();
  const double offlineMinutes = elapsed / 60.0;
  // Judged after the decay: a stat of 60 that fell to 45 while away counts as low. At least 30
  // minutes away are needed as well, so 29 minutes never open the popup.
  const bool anyLow = std::min({hunger, sleep, happiness}) < kWelcomeBackStat;
  if (offlineMinutes >= kWelcomeBackMinutes && anyLow) {
    startRoutine(ShowWelcomeBackAfterDelay(static_cast<float>(offlineMinutes)));
  }
}

// Waits half a second, then opens the popup with the minutes away, which are passed by value and
// so outlive the caller.
Routine PetCareManager::ShowWelcomeBackAfterDelay(float offlineMinutes) {
  co_await WaitForSeconds(kWelcomeBackDelay);
  ShowWelcomeBack(offlineMinutes);
}

void PetCareManager::StepDecay(float now) {
  if (now - lastDecayTime < kDecayStepSeconds) return;
  // Charges the whole time since the last step, so a long frame loses nothing: after 2.5 seconds,
  // 2.5 seconds of decay are taken.
  CalculateDecay(now - lastDecayTime);
  lastDecayTime = now;
  UpdateAllUI();
  UpdateFloatingSupplyVisibility();
  UpdateVignette();
}

// A crash loses at most about five seconds of decay, since gains are saved as they happen.
void PetCareManager::StepPeriodicSave(float now) {
  if (now - lastSaveTime < kSaveIntervalSeconds) return;
  SaveState();
  lastSaveTime = now;
}

// Runs a one-second timer while hunger is below 10. Falling below the limit restarts the timer at
// 0, so the first damage comes about a second later, and recovering stops it.
void PetCareManager::StepHungerDamage(float dt) {
  if (hunger >= kCriticalStat && !hungerDamageTicking) return;
  if (!hungerDamageTicking) {
    hungerDamageTimer = 0.0f;
    hungerDamageTicking = true;
  }
  if (hunger >= kCriticalStat) {
    hungerDamageTicking = false;
    return;
  }
  hungerDamageTimer += dt;
  if (hungerDamageTimer < kHungerDamageInterval) return;
  // Keeps the remainder so the rhythm holds: frames of 0.4 reach 1.2, deal damage once and leave
  // 0.2. One call deals damage at most once, however long the frame was.
  hungerDamageTimer -= kHungerDamageInterval;
  if (Player* dog = Player::Instance.get()) dog->ApplyPetCareDamage(kHungerDamage);
}

void PetCareManager::StepSledBonus(float dt) {
  // The dog may not exist yet, so the reference is looked up again whenever it is empty.
  if (!cachedPMC) {
    if (const Player* dog = Player::Instance.get()) cachedPMC = dog->playerMove;
  }
  const PlayerMoveController* move = cachedPMC.get();
  const SledControl* sled = move != nullptr ? move->sledControl.get() : nullptr;
  // Letting go of the sled resets both timer and flag, so each unbroken ride of 10 seconds or more
  // earns the bonus, and only once.
  if (sled == nullptr || !sled->isEquip) {
    sledRideTimer = 0.0f;
    sledBonusGiven = false;
    return;
  }
  sledRideTimer += dt;
  if (sledRideTimer < kSledRideBonusSeconds || sledBonusGiven) return;
  sledBonusGiven = true;
  SceneBonusRestore("happiness", kSledRideHappiness);
}

// The tables need member functions without arguments, hence a wrapper for each action. The Free
// ones do nothing during a cooldown, while the OnFree click handlers then offer the video that
// skips it. The Premium ones spend coins and ignore the cooldown.
void PetCareManager::FreeFeed() { RunFreeAction(kFeed); }
void PetCareManager::FreeRest() { RunFreeAction(kRest); }
void PetCareManager::FreePlay() { RunFreeAction(kPlay); }
void PetCareManager::OnFreeFeedClick() { RunFreeClick(kFeed); }
void PetCareManager::OnFreeRestClick() { RunFreeClick(kRest); }
void PetCareManager::OnFreePlayClick() { RunFreeClick(kPlay); }
void PetCareManager::PremiumFeed() { RunPremiumAction(kFeed); }
void PetCareManager::PremiumRest() { RunPremiumAction(kRest); }
void PetCareManager::PremiumPlay() { RunPremiumAction(kPlay); }

void PetCareManager::RunFreeAction(const CareAction& action) {
  // Checked here as well as in RunFreeClick, because FreeFeed, FreeRest and FreePlay come straight
  // in.
  if (!IsCooldownReady(action.cooldownType)) return;
  float& stat = this->*action.stat;
  stat = AddCapped(stat, action.freeAmount);
  // Set before the refresh in OnRestoreComplete, so the button and its label already show the
  // countdown.
  SetCooldown(action.cooldownType, action.cooldownSeconds);
  OnRestoreComplete();
  TrackDesign(action.freeEventId, static_cast<int>(stat));
}

void PetCareManager::RunFreeClick(const CareAction& action) {
  if (IsCooldownReady(action.cooldownType)) {
    RunFreeAction(action);
  } else {
    AdSkipCooldown(action.cooldownType);
  }
}

void PetCareManager::RunPremiumAction(const CareAction& action) {
  // With too few coins nothing is bought, and the press can only lead to a video that pays coins.
  // Those coins do not start the purchase; the player has to press again.
  if (PlayerPrefsKey::GetGameCoins() < PREMIUM_COST) {
    PlayUiSound(UiSound::Denied);
    TryShowAdForCoins();
    return;
  }
  PlayerPrefsKey::AddGameCoins(-PREMIUM_COST, "Care", action.premiumItemId);
  float& stat = this->*action.stat;
  stat = AddCapped(stat, action.premiumAmount);
  OnRestoreComplete();
  // The coins have changed too, and UpdateAllUI does not reach the coin labels of the other
  // screens.
  RefreshCoinLabels();
  TrackDesign(action.premiumEventId, static_cast<int>(stat));
}

void PetCareManager::OnRestoreComplete() {
  // Saved first, so listeners of the event find the new stats already stored.
  SaveState();
  UpdateAllUI();
  GameEvents::OnCareTimeTick.raise();
}

void PetCareManager::TryShowAdForCoins() {
  if (!IsRewardAdAvailable()) return;
  // The video can outlast this manager, so the callback holds a Ref and asks it again at the end.
  // The coins are given either way; only the refresh needs the manager.
  Ref<PetCareManager> self = this;
  ShowRewardedAd([self] {
    PlayerPrefsKey::AddGameCoins(kAdCoinsReward, "Ad", "Reward");
    if (PetCareManager* manager = self.get()) {
      manager->RefreshCoinLabels();
      manager->RefreshAfterAd();
    }
  });
}

void PetCareManager::AdSkipCooldown(std::string_view type) {
  if (!IsRewardAdAvailable()) return;
  Ref<PetCareManager> self = this;
  std::string eventId = "Care:SkipCD:" + std::string(type);
  // The view may point at text that is gone by the time the video ends, so the callback owns a
  // copy.
  std::string cooldownType(type);
  ShowRewardedAd([self, eventId, cooldownType] {
    // Static and kept in the preferences, so the skip counts even if the manager is gone by then.
    SetCooldownRaw(cooldownType, "");
    if (PetCareManager* manager = self.get()) manager->RefreshAfterAd();
    TrackDesign(eventId, kNoValue);
  });
}

void PetCareManager::AdSupplyPack() {
  // The limit is checked before the video, but the pack is counted in OnSupplyRewarded, so a video
  // that brings no reward uses nothing up.
  if (GetSupplyUsedToday() >= MAX_SUPPLY_PER_DAY || !IsRewardAdAvailable()) return;
  Ref<PetCareManager> self = this;
  ShowRewardedAd([self] {
    if (PetCareManager* manager = self.get()) manager->OnSupplyRewarded();
  });
}

void PetCareManager::OnSupplyRewarded() {
  hunger = AddCapped(hunger, kSupplyAmount);
  sleep = AddCapped(sleep, kSupplyAmount);
  happiness = AddCapped(happiness, kSupplyAmount);
  // Counted before UpdateAllUI, which reads the number for the "left today" text.
  IncrementSupplyUsed();
  SaveState();
  UpdateAllUI();
  GameEvents::OnCareTimeTick.raise();
  TrackDesign("Care:Supply:Ad", kNoValue);
}

void PetCareManager::WelcomeBackFree() {
  hunger = AddCapped(hunger, kWelcomeBackFreeAmount);
  SaveState();
  UpdateAllUI();
  GameEvents::OnCareTimeTick.raise();
  TrackDesign("Care:WelcomeBack:Free", kNoValue);
  HideWelcomeBack();
}

void PetCareManager::WelcomeBackAd() {
  if (!IsRewardAdAvailable()) {
    // The video may have become unavailable since the button was last updated; the press then
    // gives the free gift instead of nothing.
    WelcomeBackFree();
    return;
  }
  Ref<PetCareManager> self = this;
  ShowRewardedAd([self] {
    if (PetCareManager* manager = self.get()) manager->OnWelcomeBackAdRewarded();
  });
}

void PetCareManager::OnWelcomeBackAdRewarded() {
  hunger = kWelcomeBackAdValue;
  sleep = kWelcomeBackAdValue;
  happiness = kWelcomeBackAdValue;
  SaveState();
  UpdateAllUI();
  GameEvents::OnCareTimeTick.raise();
  TrackDesign("Care:WelcomeBack:Ad", kNoValue);
  HideWelcomeBack();
}

bool PetCareManager::IsFeedReady() const { return IsCooldownReady(kFeed.cooldownType); }
bool PetCareManager::IsRestReady() const { return IsCooldownReady(kRest.cooldownType); }
bool PetCareManager::IsPlayReady() const { return IsCooldownReady(kPlay.cooldownType); }
float PetCareManager::GetFeedCooldownRemaining() const { return GetCooldownRemaining(kFeed.cooldownType); }
float PetCareManager::GetRestCooldownRemaining() const { return GetCooldownRemaining(kRest.cooldownType); }
float PetCareManager::GetPlayCooldownRemaining() const { return GetCooldownRemaining(kPlay.cooldownType); }

bool PetCareManager::IsCooldownReady(std::string_view type) const {
  const std::optional<Ticks> end = CooldownEnd(type);
  // No stored end means ready, and the moment of the end itself already counts as ready.
  return !end || Clock::utcNow() >= *end;
}

float PetCareManager::GetCooldownRemaining(std::string_view type) const {
  const std::optional<Ticks> end = CooldownEnd(type);
  if (!end) return 0.0f;
  const Ticks left = *end - Clock::utcNow();
  return left > 0 ? static_cast<float>(secondsFromTicks(left)) : 0.0f;
}

void PetCareManager::SetCooldown(std::string_view type, float seconds) {
  // Never longer than the action's own cooldown, the most a stored end is read as.
  const float kept = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, CooldownLengthSeconds(type));
  const auto length = static_cast<Ticks>(kept * static_cast<float>(kTicksPerSecond));
  // The end is stored as a moment in UTC, so the cooldown runs on while the game is closed, and a
  // change of time zone does not move it.
  SetCooldownRaw(type, ticksToText(Clock::utcNow() + length));
}

void PetCareManager::ClearCooldown(std::string_view type) { SetCooldownRaw(type, ""); }

std::string PetCareManager::GetCooldownRaw(std::string_view type) {
  std::string raw;
  if (const CareAction* action = FindAction(type)) action->loadCooldown(raw);
  return raw;
}

void PetCareManager::SetCooldownRaw(std::string_view type, std::string_view value) {
  if (const CareAction* action = FindAction(type)) action->storeCooldown(value);
}

// An end further ahead than the action's whole cooldown is cut back to that length and stored
// again, so a mere query can write. Were the length 300 seconds, an end 5000 seconds ahead would
// become one 300 seconds from now.
std::optional<Ticks> PetCareManager::CooldownEnd(std::string_view type) {
  const CareAction* action = FindAction(type);
  if (action == nullptr) return std::nullopt;
  // Read every second while the care panel shows a cooldown, into storage kept for it.
  thread_local std::string raw;
  action->loadCooldown(raw);
  std::optional<Ticks> end = parseTicks(raw);
  if (!end) return std::nullopt;
  const Ticks now = Clock::utcNow();
  const Ticks longest = ticksFromSeconds(CooldownLengthSeconds(type));
  if (*end - now <= longest) return end;
  Log::warning("[PetCareManager] cooldown " + std::string(type) +
               " ends further ahead than its length; the clock was set back");
  *end = now + longest;
  SetCooldownRaw(type, ticksToText(*end));
  return end;
}

float PetCareManager::CooldownLengthSeconds(std::string_view type) {
  const CareAction* action = FindAction(type);
  return action != nullptr ? action->cooldownSeconds : 0.0f;
}

// Const, yet it may write: the day check resets the stored count first, so yesterday's packs do
// not count today.
int PetCareManager::GetSupplyUsedToday() const {
  ResetSupplyCountOnNewDay();
  return StoredSupplyCount();
}

void PetCareManager::IncrementSupplyUsed() {
  ResetSupplyCountOnNewDay();
  const int used = StoredSupplyCount();
  // At the largest int the count stays as it is, since adding 1 would overflow.
  PlayerPrefsKey::PetCare_SupplyUsedToday(used < std::numeric_limits<int>::max() ? used + 1 : used);
}

void PetCareManager::ResetSupplyCountOnNewDay() const {
  // The day is the local one, so the count starts anew at the player's own midnight, unlike the
  // cooldowns, which use UTC.
  const std::string today = Clock::localDate();
  if (PlayerPrefsKey::PetCare_SupplyDate() == today) return;
  PlayerPrefsKey::PetCare_SupplyDate(today);
  PlayerPrefsKey::PetCare_SupplyUsedToday(0);
}

// Can run again: each piece is looked for by name first and made from its template only if
// missing. The home scene gets the full panel, other scenes the drawer with vignette and floating
// button. Without a canvas nothing is made, and ShowCarePanel tries again later.
void PetCareManager::Initialize() {
  Canvas* canvas = PanelLookup::FindMainCanvas();
  if (canvas == nullptr) return;
  Transform& parent = canvas->transform();
  if (PanelLookup::FindInScene("PetCareHUD") == nullptr) {
    MakeFromTemplate("PetCare/PetCareHUD", "PetCareHUD", parent);
  }
  if (IsHomeScene()) {
    cachedCarePanel = FindOrMakeHidden("PetCarePanel", "PetCare/PetCarePanel", parent);
  } else {
    cachedCarePanel = FindOrMakeHidden("PetCareDrawer", "PetCare/PetCareDrawer", parent);
    // These two come after the drawer, which PlaceBehind needs as its reference for the drawing
    // order.
    if (PanelLookup::FindInScene("PetCareVignette") == nullptr) {
      PlaceBehind(MakeFromTemplate("PetCare/PetCareVignette", "PetCareVignette", parent),
                  cachedCarePanel.get());
    }
    if (PanelLookup::FindInScene("PetCareFloatingBtn") == nullptr) {
      PlaceBehind(MakeFromTemplate("PetCare/PetCareFloatingBtn", "PetCareFloatingBtn", parent),
                  cachedCarePanel.get());
    }
    // Takes up the button from the step above and hides it; UpdateFloatingSupplyVisibility decides
    // when it shows.
    cachedFloatingBtn = FindOrMakeHidden("PetCareFloatingBtn", "PetCare/PetCareFloatingBtn", parent);
  }
  cachedWelcomeBack = FindOrMakeHidden("PetCareWelcomeBack", "PetCare/PetCareWelcomeBack", parent);
}

void PetCareManager::BindUIReferences() {
  // Has to come first: the binders look up the pieces it makes and caches.
  Initialize();
  BindHUD();
  BindCareControls();
  BindWelcomeBack();
  BindVignette();
  BindFloatingButton();
}

// The listener holds a Ref instead of `this`, so a button that outlives the manager does nothing
// when pressed. A null button is skipped, so optional controls need no check at the call.
void PetCareManager::WireButton(Button* button, void (PetCareManager::*action)()) {
  if (button == nullptr) return;
  Ref<PetCareManager> self = this;
  button->onClick().add([self, action] {
    if (PetCareManager* manager = self.get()) (manager->*action)();
  });
}

void PetCareManager::BindHUD() {
  GameObject* root = GameObject::find("PetCareHUD");
  // A root bound before is left alone, as binding it again would add a second listener, and two
  // toggles in one press would cancel out.
  if (root == nullptr || hudRoot == root) return;
  hudRoot = root;
  Button* click = root->getComponent<Button>();
  // The whole HUD acts as the button that opens the panel, so one is added if the piece lacks it.
  if (click == nullptr) click = root->addComponent<Button>();
  hudClickArea = click;
  WireButton(click, &PetCareManager::ToggleCarePanel);
  hudHungerSlider = Child<Slider>(root, "HungerSlider");
  hudSleepSlider = Child<Slider>(root, "SleepSlider");
  hudHappySlider = Child<Slider>(root, "HappySlider");
  hudHungerIcon = Child<Image>(root, "HungerIcon");
  hudSleepIcon = Child<Image>(root, "SleepIcon");
  hudHappyIcon = Child<Image>(root, "HappyIcon");
  hudHungerText = Child<Text>(root, "HungerValue");
  hudSleepText = Child<Text>(root, "SleepValue");
  hudHappyText = Child<Text>(root, "HappyValue");
  hudWarningIcon1 = PanelLookup::FindDeep(root, "WarningIcon1");
  hudWarningIcon2 = PanelLookup::FindDeep(root, "WarningIcon2");
  hudWarningIcon3 = PanelLookup::FindDeep(root, "WarningIcon3");
}

void PetCareManager::BindCareControls() {
  GameObject* root = cachedCarePanel.get();
  if (root == nullptr) root = PanelLookup::FindInScene("PetCarePanel");
  if (root == nullptr) root = PanelLookup::FindInScene("PetCareDrawer");
  if (root == nullptr || carePanelRoot == root) return;
  carePanelRoot = root;
  // Decides which controls are bound and how the panel opens and closes: the drawer has a dim
  // overlay and a place for a native ad, the panel a plain overlay.
  isDrawerMode = root->name().find("Drawer") != std::string::npos;
  careHungerSlider = Child<Slider>(root, "CareHungerSlider");
  careSleepSlider = Child<Slider>(root, "CareSleepSlider");
  careHappySlider = Child<Slider>(root, "CareHappySlider");
  careHungerText = Child<Text>(root, "CareHungerValue");
  careSleepText = Child<Text>(root, "CareSleepValue");
  careHappyText = Child<Text>(root, "CareHappyValue");
  careHungerDebuff = Child<Text>(root, "CareHungerDebuff");
  careSleepDebuff = Child<Text>(root, "CareSleepDebuff");
  careHappyDebuff = Child<Text>(root, "CareHappyDebuff");
  // Fills the members named in each table, so an action added to kActions gets its controls here
  // without more code.
  for (const CareAction* action : kActions) {
    this->*action->freeButton = Child<Button>(root, action->freeButtonName);
    this->*action->cooldownText = Child<Text>(root, action->cooldownTextName);
    this->*action->premiumButton = Child<Button>(root, action->premiumButtonName);
    this->*action->premiumNote = Child<Text>(root, action->premiumNoteName);
  }
  careCoinText = Child<Text>(root, "CareCoinText");
  rewardNoticeTips = PanelLookup::FindDeep(root, "RewardNoticeTips");
  adSupplyBtn = Child<Button>(root, "AdSupplyBtn");
  adSupplyCountText = Child<Text>(root, "AdSupplyCount");
  carePanelCloseBtn = Child<Button>(root, "CloseBtn");
  if (isDrawerMode) {
    drawerRect = root->getComponent<RectTransform>();
    drawerDimOverlay = PanelLookup::FindDeep(root, "DimOverlay");
    drawerNativeAdsRawImage = Child<RawImage>(root, "NativeAdsRawImage");
  } else {
    carePanelOverlay = PanelLookup::FindDeep(root, "Overlay");
  }
  for (const CareAction* action : kActions) {
    WireButton((this->*action->freeButton).get(), action->freeClick);
    WireButton((this->*action->premiumButton).get(), action->premiumClick);
  }
  WireButton(adSupplyBtn.get(), &PetCareManager::AdSupplyPack);
  WireButton(carePanelCloseBtn.get(), &PetCareManager::HideCarePanel);
  WireBackdrop(isDrawerMode ? drawerDimOverlay.get() : carePanelOverlay.get());
}

// A press on the backdrop closes the panel; it gets a button for this if it has none.
void PetCareManager::WireBackdrop(GameObject* backdrop) {
  if (backdrop == nullptr) return;
  Button* press = backdrop->getComponent<Button>();
  if (press == nullptr) press = backdrop->addComponent<Button>();
  WireButton(press, &PetCareManager::HideCarePanel);
}

void PetCareManager::BindWelcomeBack() {
  GameObject* root = cachedWelcomeBack.get();
  if (root == nullptr) root = GameObject::find("PetCareWelcomeBack");
  if (root == nullptr || welcomeBackRoot == root) return;
  welcomeBackRoot = root;
  welcomeDogIcon = Child<Image>(root, "DogIcon");
  welcomeTitleText = Child<Text>(root, "TitleText");
  welcomeOfflineText = Child<Text>(root, "OfflineText");
  welcomeHungerSlider = Child<Slider>(root, "WBHungerSlider");
  welcomeSleepSlider = Child<Slider>(root, "WBSleepSlider");
  welcomeHappySlider = Child<Slider>(root, "WBHappySlider");
  welcomeHungerText = Child<Text>(root, "WBHungerValue");
  welcomeSleepText = Child<Text>(root, "WBSleepValue");
  welcomeHappyText = Child<Text>(root, "WBHappyValue");
  welcomeFreeBtn = Child<Button>(root, "WBFreeBtn");
  welcomeAdBtn = Child<Button>(root, "WBAdBtn");
  welcomeCloseBtn = Child<Button>(root, "WBCloseBtn");
  WireButton(welcomeFreeBtn.get(), &PetCareManager::WelcomeBackFree);
  WireButton(welcomeAdBtn.get(), &PetCareManager::WelcomeBackAd);
  WireButton(welcomeCloseBtn.get(), &PetCareManager::HideWelcomeBack);
}

void PetCareManager::BindVignette() {
  if (GameObject* root = GameObject::find("PetCareVignette")) {
    vignetteGroup = root->getComponent<CanvasGroup>();
  }
}

void PetCareManager::BindFloatingButton() {
  GameObject* root = cachedFloatingBtn.get();
  if (root == nullptr) root = GameObject::find("PetCareFloatingBtn");
  if (root == nullptr || floatingBtnRoot == root) return;
  floatingBtnRoot = root;
  WireButton(root->getComponent<Button>(), &PetCareManager::AdSupplyPack);
}

void PetCareManager::UpdateHUD() {
  ShowStat(hudHungerSlider.get(), hudHungerText.get(), hunger);
  ShowStat(hudSleepSlider.get(), hudSleepText.get(), sleep);
  ShowStat(hudHappySlider.get(), hudHappyText.get(), happiness);
  ShowStatIcon(hudHungerIcon.get(), hunger);
  ShowStatIcon(hudSleepIcon.get(), sleep);
  ShowStatIcon(hudHappyIcon.get(), happiness);
}

void PetCareManager::UpdateCarePanel() {
  GameObject* root = carePanelRoot.get();
  // A hidden panel is skipped; ShowCarePanel calls this after activating it, so it opens with
  // current values.
  if (root == nullptr || !root->activeSelf()) return;
  ShowCareStat(careHungerSlider.get(), careHungerText.get(), careHungerDebuff.get(), CareStat::Hunger,
               hunger);
  ShowCareStat(careSleepSlider.get(), careSleepText.get(), careSleepDebuff.get(), CareStat::Sleep, sleep);
  ShowCareStat(careHappySlider.get(), careHappyText.get(), careHappyDebuff.get(), CareStat::Happiness,
               happiness);
  for (const CareAction* action : kActions) {
    UpdateFreeButton(*action, (this->*action->freeButton).get(), (this->*action->cooldownText).get());
    UpdatePremiumButton(*action, (this->*action->premiumButton).get(), (this->*action->premiumNote).get());
  }
  UpdateSupplyButton();
  if (Text* coins = careCoinText.get()) coins->setText(std::to_string(PlayerPrefsKey::GetGameCoins()));
}

void PetCareManager::UpdateFreeButton(const CareAction& action, Button* button, Text* cooldownText) {
  const float stat = this->*action.stat;
  const bool needed = stat < kNotNeededStat;
  const bool ready = IsCooldownReady(action.cooldownType);
  // During the cooldown a press offers the video that skips it.
  if (button != nullptr) button->setInteractable(needed && (ready || IsRewardAdAvailable()));
  if (cooldownText == nullptr) return;
  if (!needed) {
    cooldownText->setText("Full");
  } else {
    cooldownText->setText(ready ? "Ready" : FormatCooldownTime(GetCooldownRemaining(action.cooldownType)));
  }
}

void PetCareManager::UpdatePremiumButton(const CareAction& action, Button* button, Text* note) {
  const bool needed = this->*action.stat < kNotNeededStat;
  const bool affordable = PlayerPrefsKey::GetGameCoins() >= PREMIUM_COST;
  // Short of coins, a press offers coins for a video.
  if (button != nullptr) button->setInteractable(needed && (affordable || IsRewardAdAvailable()));
  if (note != nullptr) note->setText(!needed ? "Full" : affordable ? "" : "Not enough coins");
}

void PetCareManager::UpdateSupplyButton() {
  // Without a video both the button and the count disappear; at the daily limit the button stays
  // visible but cannot be pressed.
  const bool adReady = IsRewardAdAvailable();
  const int left = MAX_SUPPLY_PER_DAY - GetSupplyUsedToday();
  if (Button* button = adSupplyBtn.get()) {
    button->gameObject().setActive(adReady);
    button->setInteractable(adReady && left > 0);
  }
  if (Text* count = adSupplyCountText.get()) {
    count->gameObject().setActive(adReady);
    // A stored count above the limit would leave a negative number, which is shown as 0.
    count->setText(CareStyle::SupplyCountText(std::max(0, left), MAX_SUPPLY_PER_DAY));
  }
}

void PetCareManager::UpdateAllUI() {
  UpdateHUD();
  UpdateCarePanel();
}

// Runs every frame rather than with the once-a-second refresh, so the warning icons flash
// smoothly.
void PetCareManager::ApplyDebuffs() {
  ShowWarningIcon(hudWarningIcon1.get(), hunger, warningFlashTimer);
  ShowWarningIcon(hudWarningIcon2.get(), sleep, warningFlashTimer);
  ShowWarningIcon(hudWarningIcon3.get(), happiness, warningFlashTimer);
}

void PetCareManager::UpdateVignette() {
  CanvasGroup* group = vignetteGroup.get();
  if (group == nullptr) return;
  const float target = sleep < kCriticalStat ? 1.0f : 0.0f;
  const float step = Time::deltaTime() * 0.5f;
  const float alpha = group->alpha();
  group->setAlpha(std::abs(target - alpha) <= step ? target : alpha + (target > alpha ? step : -step));
}

void PetCareManager::UpdateFloatingSupplyVisibility() {
  GameObject* root = floatingBtnRoot.get();
  if (root == nullptr) return;
  // One stat under 40 is enough, yet the button stays hidden once a third pack was used today or
  // while no video is ready.
  const bool low = std::min({hunger, sleep, happiness}) < kFloatingSupplyStat;
  root->setActive(low && GetSupplyUsedToday() <= kFloatingSupplyMaxUsed && IsRewardAdAvailable());
}

void PetCareManager::ToggleCarePanel() {
  if (carePanelOpen) {
    HideCarePanel();
  } else {
    ShowCarePanel();
  }
}

void PetCareManager::ShowCarePanel() {
  // The panel is missing if there was no canvas at the start or if it was destroyed since, so it
  // is made and bound now.
  if (!carePanelRoot) {
    Initialize();
    BindCareControls();
  }
  GameObject* root = carePanelRoot.get();
  if (root == nullptr) return;
  // Sent only when the panel goes from closed to open, so that each opening has one matching
  // notice in HideCarePanel.
  if (!carePanelOpen) GameSceneUI::NotifyOverlayPanelOpened();
  // Above the HUD entries made after it under the same canvas.
  root->transform().setAsLastSibling();
  root->setActive(true);
  carePanelOpen = true;
  // Remembers that this panel hid the touch controls, so HideCarePanel does not bring back
  // controls that were hidden already.
  if (Input::touchControlsShown()) {
    Input::setTouchControlsShown(false);
    hidTouchControls_ = true;
  }
  UpdateCarePanel();
  if (MobileAdsManager* ads = Ads()) ads->HideBannerAds();
  if (!isDrawerMode) return;
  panel_controls::SetShown(drawerDimOverlay.get(), true);
  StartDrawerNativeAd();
}

void PetCareManager::HideCarePanel() {
  // Read before the flag is cleared below: hiding a panel that is already closed must not send a
  // second notice.
  const bool wasOpen = carePanelOpen;
  if (isDrawerMode) {
    StopDrawerNativeAd();
    MobileAdsManager* ads = Ads();
    if (drawerNativeAdsRawImage && ads != nullptr) ads->HideNativeAd();
    panel_controls::SetShown(drawerDimOverlay.get(), false);
  }
  panel_controls::SetShown(carePanelRoot.get(), false);
  carePanelOpen = false;
  if (wasOpen) GameSceneUI::NotifyOverlayPanelClosed();
  if (hidTouchControls_) {
    hidTouchControls_ = false;
    Input::setTouchControlsShown(true);
  }
  if (MobileAdsManager* ads = Ads(); ads != nullptr && !isDrawerMode) {
    ads->ShowBannerAds(TextAnchor::LowerCenter);
  }
}

void PetCareManager::RefreshCoinLabels() {
  if (ExploreUI* hud = ExploreUI::main.get()) hud->UpdataCoinsLbl();
  if (GameSceneUI* home = GameSceneUI::main.get()) home->UpdataCoinsLbl();
  if (Text* coins = careCoinText.get()) coins->setText(std::to_string(PlayerPrefsKey::GetGameCoins()));
}

void PetCareManager::StartDrawerNativeAd() {
  StopDrawerNativeAd();
  if (!drawerNativeAdsRawImage) return;
  drawerNativeAdRoutine = startRoutine(ShowDrawerNativeAdNextFrame());
}

void PetCareManager::StopDrawerNativeAd() {
  if (drawerNativeAdRoutine) stopRoutine(drawerNativeAdRoutine);
  drawerNativeAdRoutine = {};
}

// The drawer was activated in the frame that started this, so its rectangle is read a frame later,
// after a forced canvas update; otherwise the ad could be placed by an old layout.
Routine PetCareManager::ShowDrawerNativeAdNextFrame() {
  co_await NextFrame();
  // The wait is over, so StopDrawerNativeAd must no longer find a handle to stop.
  drawerNativeAdRoutine = {};
  Canvas::forceUpdateCanvases();
  RawImage* target = drawerNativeAdsRawImage.get();
  MobileAdsManager* ads = Ads();
  // Things may have changed during the wait, so what the ad depends on is checked again.
  if (!carePanelOpen || !isDrawerMode || target == nullptr || ads == nullptr) co_return;
  if (!target->gameObject().activeInHierarchy()) co_return;
  ads->RenderNativeAd(target->rectTransform().screenRect(), AdNetworkPosition::TopRight);
}

void PetCareManager::ShowWelcomeBack(float offlineMinutes) {
  GameObject* root = welcomeBackRoot.get();
  if (root == nullptr) return;
  const int dog = PlayerPrefsKey::CurrentDog();
  // The picture follows the current dog: number 3 loads "OutDoor/Player3". Without that sprite the
  // icon keeps the picture it has.
  if (auto sprite = Resources::LoadAsset<Sprite>(kDogSpritePrefix + std::to_string(dog))) {
    if (Image* icon = welcomeDogIcon.get()) icon->setSprite(std::move(sprite));
  }
  if (Text* offline = welcomeOfflineText.get()) offline->setText(CareStyle::AwayText(offlineMinutes));
  if (Button* ad = welcomeAdBtn.get()) ad->gameObject().setActive(IsRewardAdAvailable());
  ShowStat(welcomeHungerSlider.get(), welcomeHungerText.get(), hunger);
  ShowStat(welcomeSleepSlider.get(), welcomeSleepText.get(), sleep);
  ShowStat(welcomeHappySlider.get(), welcomeHappyText.get(), happiness);
  root->setActive(true);
}

// A video can become ready or run out while the popup is open, so the button follows it each
// frame.
void PetCareManager::UpdateWelcomeBackAdButton() {
  if (!IsWelcomeBackVisible()) return;
  if (Button* ad = welcomeAdBtn.get()) ad->gameObject().setActive(IsRewardAdAvailable());
}

void PetCareManager::HideWelcomeBack() { panel_controls::SetShown(welcomeBackRoot.get(), false); }

bool PetCareManager::IsWelcomeBackVisible() const {
  const GameObject* root = welcomeBackRoot.get();
  return root != nullptr && root->activeSelf();
}

bool PetCareManager::IsRewardAdAvailable() {
  MobileAdsManager* ads = Ads();
  // False without an ads manager, so callers then take their path without a video.
  return ads != nullptr && ads->IsRewardAdReady();
}

void PetCareManager::ShowRewardedAd(std::function<void()> onRewarded) {
  RewardedVideo::Show(*this, rewardNoticeTips, std::move(onRewarded));
}

// Static, and without effect when there is no analytics manager, so a video callback can use it
// after this manager is gone.
void PetCareManager::TrackDesign(std::string_view eventName, int eventValue) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(eventName, eventValue);
  }
}

void PetCareManager::RefreshAfterAd() { UpdateAllUI(); }

}  // namespace dogsim
