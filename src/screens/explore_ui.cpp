/*
 * Runs the outdoor HUD: it turns calls from the dog and world objects into labels, bars, panels
 * and context buttons, and turns button presses into payments, revives and dog actions. Zones,
 * spots and the vegetable stand first hand over a reference through a Show or Set method, and the
 * later click works on that remembered reference. Coins change through PlayerPrefsKey, after which
 * the coin label is redrawn from the stored balance. Timed notices keep the id of their hiding
 * routine, so a repeat can cancel the earlier one. Panels that cover the map go through
 * CoverTouchControls and UncoverTouchControls, which decide when the on-screen controls return.
 */
#include "screens/explore_ui.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "dog/player_move_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/level_reward_manager.h"
#include "screens/audio_manager.h"
#include "screens/panel_controls.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "world/in_door_control.h"
#include "world/theme_enter_control.h"
#include "world/vegetable_item.h"

namespace dogsim {

Ref<ExploreUI> ExploreUI::main;

namespace {

// The static reference belongs to no single object, so a reset for it is registered here in
// addition to the one in OnDestroy.
const RunStaticsRegistrar kResetMain{[] { ExploreUI::main.reset(); }};

constexpr float kTipsSeconds = 2.0f;
constexpr float kReviveDelaySeconds = 2.0f;
constexpr float kCoinBoost = 1.5f;
constexpr float kCoinBurstSeconds = 2.0f;
// Counted from the end of the burst, so the caption goes 2 + 1 = 3 seconds after the pickup.
constexpr float kPickupCaptionExtraSeconds = 1.0f;
// The burst rises from about the dog's back.
constexpr float kCoinBurstHeight = 1.0f;
// The dog's number is appended to this: dog 3 loads "OutDoor/Player3".
constexpr const char* kPortraitPrefix = "OutDoor/Player";

MobileAdsManager* Ads() { return MobileAdsManager::Instance.get(); }

// A missing ad manager counts as no ad ready. A true result therefore also means that Ads() is not
// null, which ShowReviveVideo relies on.
bool RewardAdReady() {
  MobileAdsManager* ads = Ads();
  return ads != nullptr && ads->IsRewardAdReady();
}

/// The fill of a bar; an empty or broken maximum shows an empty bar.
float Ratio(float current, float max) {
  // Negating the comparison also catches a NaN maximum, which "max <= 0" would let through. The
  // result is not clamped: 30 of 120 gives 0.25, but 150 of 100 gives 1.5.
  if (!(max > 0.0f) || !std::isfinite(current)) return 0.0f;
  return current / max;
}

void ReviveDog() {
  if (Player* dog = Player::Instance.get()) dog->Revive();
}

}  // namespace

void ExploreUI::Awake() {
  // Replaces whatever HUD was registered before; OnDestroy allows for that.
  main = this;
  UpdataCoinsLbl();
}

void ExploreUI::Start() {
  // The time scale is global and the pause screen sets it to 0, so the map puts it back to 1
  // before it starts anything.
  Time::setTimeScale(1.0f);
  if (AudioManager* sound = AudioManager::main.get()) sound->PlayBackGroundMusic(backgroundClip);
  ShowPortrait();
  // The same loop also refreshes GiftObj and adsButton, so on a map without addCoinButton it is
  // not started for them either.
  if (addCoinButton) startRoutine(RepeatUpdateAdsButton());
  QuestSetup();
  PetCareManager::Initialize();
  GrowthSetup();
  ReportMapEntry();
  startRoutine([](ExploreUI* self) -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    const char* shot = std::getenv("SHOT");
    std::string k = shot ? shot : "";
    if (k == "pause") self->Pause();
    if (k == "revive") self->ReviveCoinPanel->setActive(true);
    if (k == "video") {
      self->VideoPanel->setActive(true);
    }
    if (k == "hud") {
      self->addCoinButton->setActive(true);
      self->adsButton->setActive(true);
    }
    if (k == "care") PetCareManager::Instance->ShowCarePanel();
  }(this));
}

void ExploreUI::OnDestroy() {
  // When another HUD has already registered itself, main points to that one and must survive the
  // end of this one.
  if (main.get() == this) main.reset();
}

void ExploreUI::ShowPortrait() {
  Image* icon = playerIcon.get();
  if (icon == nullptr) return;
  const std::string path = kPortraitPrefix + std::to_string(PlayerPrefsKey::CurrentDog());
  // A missing sprite costs only a warning: the icon keeps the picture it already has.
  if (auto sprite = Resources::LoadAsset<Sprite>(path)) {
    icon->setSprite(std::move(sprite));
  } else {
    Log::warning("[ExploreUI] no portrait " + path);
  }
}

void ExploreUI::ReportMapEntry() {
  const std::string& scene = SceneManager::activeSceneName();
  GameEvents::OnSceneEntered.raise(scene);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->TrackMapEnter(scene);
}

// Names are matched exactly and an unknown one is ignored. "Level" disregards maxValue and drops
// the fraction, so 3.9 reads "3"; "Health" with 30 of 120 sets the bar to 0.25. Each label or bar
// may be absent from the map.
void ExploreUI::UpdateData(std::string_view dataName, float currentValue, float maxValue) {
  if (dataName == "Level") {
    if (Text* label = playerLevel.get()) label->setText(std::to_string(static_cast<int>(currentValue)));
  } else if (dataName == "Health") {
    if (Slider* bar = healthSlider.get()) bar->setValue(Ratio(currentValue, maxValue));
  } else if (dataName == "LevelExp") {
    const float ratio = Ratio(currentValue, maxValue);
    Log::info("-------------LevelExp-------------" + shortestDecimal(currentValue) + "/" +
              shortestDecimal(maxValue) + "   fillAmount = " + shortestDecimal(ratio));
    if (Slider* bar = LevelExpSlider.get()) bar->setValue(ratio);
  }
}

void ExploreUI::ShowLevelUpTips() {
  if (!levelUpTips) return;
  levelUpTips->setActive(true);
  // Without this stop, a second level-up 1.5 seconds after the first would lose its notice after
  // half a second, when the first routine ran out. Restarting gives it the full two seconds.
  if (levelUpTipsRoutine_) stopRoutine(levelUpTipsRoutine_);
  levelUpTipsRoutine_ = startRoutine(HideLevelUpTipsLater());
}

Routine ExploreUI::HideLevelUpTipsLater() {
  co_await WaitForSeconds(kTipsSeconds);
  // Forgets the id before the routine ends, so that ShowLevelUpTips does not later stop a routine
  // that is no longer running.
  levelUpTipsRoutine_ = {};
  panel_controls::SetShown(levelUpTips.get(), false);
}

void ExploreUI::PlayerDeath() {
  Log::info("----------------death------------");
  // The panel waits two seconds after the death, and whether a video is on offer is decided only
  // when that wait is over.
  startRoutine(ShowRevivePanelLater());
}

Routine ExploreUI::ShowRevivePanelLater() {
  co_await WaitForSeconds(kReviveDelaySeconds);
  ShowRevivePanel();
}

void ExploreUI::ShowRevivePanel() {
  if (MobileAdsManager* ads = Ads()) ads->ShowBannerAds(TextAnchor::LowerCenter);
  // One panel opens, never both: the video panel when a rewarded ad is ready now, otherwise the
  // one that sells the revive for coins.
  panel_controls::SetShown(RewardAdReady() ? RevivePanel.get() : ReviveCoinPanel.get(), true);
  CoverTouchControls();
}

void ExploreUI::ShowReviveVideo() {
  // An ad that was ready when the panel opened may be gone by the time of the press. The dog then
  // comes back without a video.
  if (!RewardAdReady()) {
    Revive();
    return;
  }
  // The ad reports back later, when this HUD may no longer exist, so the callback holds a Ref and
  // checks it instead of using a bare this.
  Ref<ExploreUI> self = this;
  Ads()->ShowRewardedAd(
      [self] {
        if (ExploreUI* hud = self.get()) hud->Revive();
      },
      nullptr);
}

void ExploreUI::ReviveCoin() {
  // Exactly 60 coins are enough; 59 are refused. On refusal nothing is spent and ReviveCoinPanel
  // stays open beneath the notice.
  if (PlayerPrefsKey::GetGameCoins() < kReviveCost) {
    PlayUiSound(UiSound::Denied);
    panel_controls::SetShown(NoEnoughCoinPanel.get(), true);
    return;
  }
  PlayerPrefsKey::AddGameCoins(-kReviveCost, "Gameplay", "Revive");
  ReviveDog();
  // The panel must be hidden before the controls are uncovered, because UncoverTouchControls does
  // nothing while it still sees an open panel. Revive keeps the same order.
  panel_controls::SetShown(ReviveCoinPanel.get(), false);
  UncoverTouchControls();
  UpdataCoinsLbl();
}

void ExploreUI::Revive() {
  if (MobileAdsManager* ads = Ads()) ads->HideBannerAds();
  ReviveDog();
  panel_controls::SetShown(RevivePanel.get(), false);
  UncoverTouchControls();
}

void ExploreUI::AddCoins(int value, std::string_view itemType, std::string_view itemId) {
  // With the boost, 15 coins become 22.5 and pay 22, while 25 become 37.5 and pay 38.
  const float factor = LevelRewardManager::IsRewardUnlocked("CoinBoost50") ? kCoinBoost : 1.0f;
  // The default rounding mode sends halves to the even neighbour (7.5 -> 8, 4.5 -> 4).
  const auto amount = static_cast<int>(std::nearbyint(static_cast<double>(value) * factor));
  PlayerPrefsKey::AddGameCoins(amount, itemType, itemId);
  UpdataCoinsLbl();
}

// Pays and redraws the balance first, then fills the captions, gives the experience and restarts
// the hiding timer. A missing caption, burst or dog skips only its own step, so the coins are paid
// regardless.
void ExploreUI::ShowCoinParticle(int coin, int exp, std::string_view tips) {
  PlayCoinBurst();
  const PetCareManager* care = PetCareManager::Instance.get();
  // Without a care manager the pickup pays its plain value. With a multiplier of 1.2, for example,
  // 12 coins give 14.4 and pay 14.
  const float factor = care != nullptr ? care->GetCoinMultiplier() : 1.0f;
  const auto amount = static_cast<int>(std::nearbyint(static_cast<double>(coin) * factor));
  PlayerPrefsKey::AddGameCoins(amount, "Gameplay", "Pickup");
  UpdataCoinsLbl();
  if (Text* caption = tasklbl.get()) {
    caption->setText(std::string(tips));
    caption->gameObject().setActive(true);
  }
  if (Text* expCaption = taskExplbl.get(); expCaption != nullptr && exp > 0) {
    expCaption->setText("+" + std::to_string(exp) + "Exp");
  }
  if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(exp));
  // The timer of an earlier pickup would otherwise switch off the burst and caption of this one
  // too soon.
  if (pickupRoutine_) stopRoutine(pickupRoutine_);
  pickupRoutine_ = startRoutine(HidePickupLater());
}

void ExploreUI::PlayCoinBurst() {
  ParticleSystem* burst = coinParticle.get();
  if (burst == nullptr) return;
  // The burst is moved before it is switched on, so it starts at the dog. Without a dog it plays
  // wherever it was last placed.
  if (const Player* dog = Player::Instance.get()) {
    burst->transform().setPosition(dog->transform().position() + Vector3{0.0f, kCoinBurstHeight, 0.0f});
  }
  burst->gameObject().setActive(true);
  burst->play();
}

// Hides in two stages: the burst after 2 seconds, the caption after 3. The id stays set through
// both waits, so a new pickup can cancel either stage.
Routine ExploreUI::HidePickupLater() {
  co_await WaitForSeconds(kCoinBurstSeconds);
  if (ParticleSystem* burst = coinParticle.get()) burst->gameObject().setActive(false);
  co_await WaitForSeconds(kPickupCaptionExtraSeconds);
  pickupRoutine_ = {};
  if (Text* caption = tasklbl.get()) caption->gameObject().setActive(false);
}

// Context buttons of vehicles

namespace {

void ShowButton(Button* button, bool show) {
  if (button != nullptr) button->gameObject().setActive(show);
}

}  // namespace

void ExploreUI::ShowDriveButton() { ShowButton(DriveCarButton.get(), true); }

void ExploreUI::HideDriveButton() { ShowButton(DriveCarButton.get(), false); }

void ExploreUI::SetMountButton(bool show) { ShowButton(MountButton.get(), show); }

void ExploreUI::DriveClick() {
  constexpr int kDriveActionButton = 4;
  InputSystem& input = Engine::current().module<InputSystem>();
  // Zero means that no source has been made yet. One source is kept for later presses, and the
  // press and its release must both come from it to belong together.
  if (driveButtonSource_ == 0) driveButtonSource_ = input.newSource();
  // Press and release are queued in the same call, so a click is one complete tap and the action
  // button is not left held down.
  input.queue(InputEvent::action(driveButtonSource_, kDriveActionButton, true));
  input.queue(InputEvent::action(driveButtonSource_, kDriveActionButton, false));
}

void ExploreUI::MountClick() {
  if (!player) {
    if (Player* dog = Player::Instance.get()) player = dog->playerMove;
  }
  if (PlayerMoveController* move = player.get()) move->Mount();
}

void ExploreUI::UpdataCoinsLbl() {
  if (Text* label = coinText.get()) label->setText(std::to_string(PlayerPrefsKey::GetGameCoins()));
}

// Context buttons of theme zones, indoor spots and the vegetable stand

namespace {

/// What an indoor button does before the spot's action starts.
struct IndoorAction {
  // Called on the dog's movement controller when there is one; the care stat is restored even
  // without it.
  void (PlayerMoveController::*dogAction)();
  const char* careStat;
  float careAmount;
  // True for eating and sleeping, which take the indoor buttons away as soon as they start.
  bool hidesButtons;
};

// The row number is the ActionType that a button passes to InDoorAction. A row inserted or moved
// here changes what existing buttons do and can leave kEatAction pointing at the wrong row.
constexpr IndoorAction kIndoorActions[] = {
    {&PlayerMoveController::PlayerEat, "hunger", 40.0f, true},
    {&PlayerMoveController::PlayerSleep, "sleep", 40.0f, true},
    {&PlayerMoveController::SetHorn, "happiness", 30.0f, false},
    {&PlayerMoveController::Happy, "happiness", 20.0f, false},
};
// Taken from the table, so the range check in InDoorAction follows when a row is added.
constexpr int kIndoorActionCount = static_cast<int>(std::size(kIndoorActions));
constexpr int kEatAction = 0;
constexpr float kVegHunger = 25.0f;

}  // namespace

void ExploreUI::ShowEnterButton(ThemeEnterControl& control) {
  EnterControl = &control;
  panel_controls::SetShown(EnterButton.get(), true);
  // The panel, the movement controls and the music come back here because ClickEnter put them away
  // when the zone was entered.
  if (GameObject* panel = MainPanel.get(); panel != nullptr && !panel->activeSelf()) panel->setActive(true);
  SetMovementControls(true);
  if (AudioManager* sound = AudioManager::main.get()) sound->SetMusicMute(false);
}

// EnterControl stays set: hiding the button does not forget the zone.
void ExploreUI::HideEnterButton() { panel_controls::SetShown(EnterButton.get(), false); }

void ExploreUI::ClickEnter() {
  ThemeEnterControl* zone = EnterControl.get();
  if (zone == nullptr) {
    Log::warning("[ExploreUI] enter pressed with no zone");
    return;
  }
  zone->Enter();
  HideEnterButton();
  panel_controls::SetShown(MainPanel.get(), false);
  SetMovementControls(false);
  if (AudioManager* sound = AudioManager::main.get()) sound->SetMusicMute(true);
}

void ExploreUI::ShowIndoorButton(InDoorControl& control) {
  IndoorControl = &control;
  const std::string& action = control.ActionName;
  // The names do not all match their buttons: "Tennis" shows HornButton. A button that the map
  // leaves unset ends in the same warning as an unknown name, and the spot is remembered in either
  // case.
  GameObject* button = action == "Eat"            ? EatButton.get()
                       : action == "Sleep"        ? SleepButton.get()
                       : action == "Tennis"       ? HornButton.get()
                       : action == "PitchMachine" ? PitchMachineButton.get()
                                                  : nullptr;
  if (button == nullptr) {
    Log::warning("[ExploreUI] no button for the indoor action \"" + action + "\"");
    return;
  }
  button->setActive(true);
}

void ExploreUI::HideInDoorButton() {
  // Clears all four without asking which one shows. IndoorControl is kept, so a spot remains
  // available to InDoorAction.
  for (GameObject* button :
       {EatButton.get(), SleepButton.get(), HornButton.get(), PitchMachineButton.get()}) {
    panel_controls::SetShown(button, false);
  }
}

void ExploreUI::InDoorAction(int ActionType) {
  InDoorControl* spot = IndoorControl.get();
  // This check comes before any effect, so repeated presses during the action cannot restore the
  // care stat again.
  if (spot != nullptr && spot->IsPlay) {
    Log::info("[ExploreUI] " + spot->ActionName + " is still playing");
    return;
  }
  // A number outside the table skips the dog's action and the care bonus but still starts the
  // spot. Conversely, with no spot remembered the dog's action and the bonus still happen. For 0
  // at a spot the order is: hide the buttons, turn the dog, PlayerEat, hunger +40, StartAction.
  if (ActionType >= 0 && ActionType < kIndoorActionCount) {
    const IndoorAction& action = kIndoorActions[ActionType];
    if (action.hidesButtons) HideInDoorButton();
    PlayerMoveController* dog = DogMovement();
    if (ActionType == kEatAction && spot != nullptr) FaceDogTowards(*spot);
    if (dog != nullptr) (dog->*action.dogAction)();
    if (PetCareManager* care = PetCareManager::Instance.get()) {
      care->SceneBonusRestore(action.careStat, action.careAmount);
    }
  }
  if (spot != nullptr) spot->StartAction();
}

PlayerMoveController* ExploreUI::DogMovement() {
  // Keeps the controller that is already known; otherwise it asks the dog for its playerMove, and
  // as a last resort searches the dog's components. What it finds is stored for later calls.
  if (!player && Player::Instance) player = Player::Instance->playerMove;
  if (!player && Player::Instance) player = Player::Instance->getComponent<PlayerMoveController>();
  return player.get();
}

void ExploreUI::FaceDogTowards(const InDoorControl& spot) {
  PlayerMoveController* dog = DogMovement();
  if (dog == nullptr) return;
  Transform& body = dog->transform();
  Vector3 target = spot.transform().position();
  // Taking the dog's own height keeps it from tilting up or down. For a spot at (3, 2, 4) and a
  // dog at height 0 the target is (3, 0, 4).
  target.y = body.position().y;
  // Standing on the spot leaves no direction to look in, so the dog keeps its heading.
  if ((target - body.position()).magnitude() > 0.01f) body.lookAt(target);
}

// Leaves hidTouchControls_ alone. After a call with false, a panel that opens finds the controls
// already hidden and makes no claim on them, so closing it does not bring them back inside a zone.
void ExploreUI::SetMovementControls(bool shown) {
  panel_controls::SetShown(TouchControlsPanel.get(), shown);
  Input::setTouchControlsShown(shown);
}

void ExploreUI::ShowNoMountTips() {
  if (!NoMountTips) return;
  NoMountTips->setActive(true);
  // A repeated notice starts its two seconds afresh, as in ShowLevelUpTips.
  if (noMountTipsRoutine_) stopRoutine(noMountTipsRoutine_);
  noMountTipsRoutine_ = startRoutine(HideNoMountTipsLater());
}

Routine ExploreUI::HideNoMountTipsLater() {
  co_await WaitForSeconds(kTipsSeconds);
  noMountTipsRoutine_ = {};
  panel_controls::SetShown(NoMountTips.get(), false);
}

void ExploreUI::SetVegBuyButton(bool show, int price, VegetableItem* vegetable) {
  panel_controls::SetShown(BuyVegButton.get(), show);
  if (Text* label = VegPricelbl.get()) label->setText(std::to_string(price));
  // Price and vegetable are stored even when hiding, so a call with false, 0 and nullptr also
  // withdraws the offer.
  vegPrice_ = price;
  veg = vegetable;
}

void ExploreUI::VegBuyClick() {
  VegetableItem* vegetable = veg.get();
  const int price = vegPrice_;
  // The null test must stay first, since the sled is asked for through the vegetable. A stale
  // offer is withdrawn, so the button does not stay up for something that cannot be bought.
  if (vegetable == nullptr || !vegetable->HasMountedSled() || price < 0) {
    Log::warning("[ExploreUI] no purchase: the vegetable, its sled or its price is missing");
    SetVegBuyButton(false, 0, nullptr);
    return;
  }
  if (PlayerPrefsKey::GetGameCoins() < price) {
    PlayUiSound(UiSound::Denied);
    // With a balance of 49 and a price of 50, the player is offered a video for coins if one is
    // ready, and the plain notice otherwise. The offer stays in place for another press.
    panel_controls::SetShown(RewardAdReady() ? VideoPanel.get() : NoEnoughCoinPanel.get(), true);
    CoverTouchControls();
    return;
  }
  // Charges the local copy of the price, which was checked against the balance, before the
  // purchase is completed.
  PlayerPrefsKey::AddGameCoins(-price, "Gameplay", "VegBuy");
  vegetable->Bug();
  UpdataCoinsLbl();
  if (PetCareManager* care = PetCareManager::Instance.get()) care->SceneBonusRestore("hunger", kVegHunger);
}

}  // namespace dogsim
