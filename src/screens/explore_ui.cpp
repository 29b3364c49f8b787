#include "screens/explore_ui.h"

#include <cmath>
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
#include "platform/input/input_system.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/level_reward_manager.h"
#include "screens/audio_manager.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

Ref<ExploreUI> ExploreUI::main;

namespace {

const RunStaticsRegistrar kResetMain{[] { ExploreUI::main.reset(); }};

constexpr float kTipsSeconds = 2.0f;
constexpr float kReviveDelaySeconds = 2.0f;
constexpr float kCoinBoost = 1.5f;
constexpr float kCoinBurstSeconds = 2.0f;
constexpr float kPickupCaptionExtraSeconds = 1.0f;
// The burst rises from about the dog's back.
constexpr float kCoinBurstHeight = 1.0f;
constexpr const char* kPortraitPrefix = "OutDoor/Player";

MobileAdsManager* Ads() { return MobileAdsManager::Instance.get(); }

bool RewardAdReady() {
  MobileAdsManager* ads = Ads();
  return ads != nullptr && ads->IsRewardAdReady();
}

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

/// The fill of a bar; an empty or broken maximum shows an empty bar.
float Ratio(float current, float max) {
  if (!(max > 0.0f) || !std::isfinite(current)) return 0.0f;
  return current / max;
}

void ReviveDog() {
  if (Player* dog = Player::Instance.get()) dog->Revive();
}

}  // namespace

void ExploreUI::Awake() {
  main = this;
  UpdataCoinsLbl();
}

void ExploreUI::Start() {
  Time::setTimeScale(1.0f);
  if (AudioManager* sound = AudioManager::main.get()) sound->PlayBackGroundMusic(backgroundClip);
  ShowPortrait();
  PetCareManager::Initialize();
  GrowthSetup();
  ReportMapEntry();
}

void ExploreUI::OnDestroy() {
  if (main.get() == this) main.reset();
}

void ExploreUI::ShowPortrait() {
  Image* icon = playerIcon.get();
  if (icon == nullptr) return;
  const std::string path = kPortraitPrefix + std::to_string(PlayerPrefsKey::CurrentDog());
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
  if (levelUpTipsRoutine_) stopRoutine(levelUpTipsRoutine_);
  levelUpTipsRoutine_ = startRoutine(HideLevelUpTipsLater());
}

Routine ExploreUI::HideLevelUpTipsLater() {
  co_await WaitForSeconds(kTipsSeconds);
  levelUpTipsRoutine_ = {};
  SetActive(levelUpTips.get(), false);
}

void ExploreUI::PlayerDeath() {
  Log::info("----------------death------------");
  startRoutine(ShowRevivePanelLater());
}

Routine ExploreUI::ShowRevivePanelLater() {
  co_await WaitForSeconds(kReviveDelaySeconds);
  ShowRevivePanel();
}

void ExploreUI::ShowRevivePanel() {
  if (MobileAdsManager* ads = Ads()) ads->ShowBannerAds(TextAnchor::LowerCenter);
  SetActive(RewardAdReady() ? RevivePanel.get() : ReviveCoinPanel.get(), true);
}

void ExploreUI::ShowReviveVideo() {
  if (!RewardAdReady()) {
    Revive();
    return;
  }
  Ref<ExploreUI> self = this;
  Ads()->ShowRewardedAd(
      [self] {
        if (ExploreUI* hud = self.get()) hud->Revive();
      },
      nullptr);
}

void ExploreUI::ReviveCoin() {
  if (PlayerPrefsKey::GetGameCoins() < kReviveCost) {
    SetActive(NoEnoughCoinPanel.get(), true);
    return;
  }
  PlayerPrefsKey::AddGameCoins(-kReviveCost, "Gameplay", "Revive");
  ReviveDog();
  SetActive(ReviveCoinPanel.get(), false);
  UpdataCoinsLbl();
}

void ExploreUI::Revive() {
  if (MobileAdsManager* ads = Ads()) ads->HideBannerAds();
  ReviveDog();
  SetActive(RevivePanel.get(), false);
}

void ExploreUI::AddCoins(int value, std::string_view itemType, std::string_view itemId) {
  const float factor = LevelRewardManager::IsRewardUnlocked("CoinBoost50") ? kCoinBoost : 1.0f;
  // The default rounding mode sends halves to the even neighbour (7.5 -> 8, 4.5 -> 4).
  const auto amount = static_cast<int>(std::nearbyint(static_cast<double>(value) * factor));
  PlayerPrefsKey::AddGameCoins(amount, itemType, itemId);
  UpdataCoinsLbl();
}

void ExploreUI::ShowCoinParticle(int coin, int exp, std::string_view tips) {
  PlayCoinBurst();
  const PetCareManager* care = PetCareManager::Instance.get();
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
  if (pickupRoutine_) stopRoutine(pickupRoutine_);
  pickupRoutine_ = startRoutine(HidePickupLater());
}

void ExploreUI::PlayCoinBurst() {
  ParticleSystem* burst = coinParticle.get();
  if (burst == nullptr) return;
  if (const Player* dog = Player::Instance.get()) {
    burst->transform().setPosition(dog->transform().position() + Vector3{0.0f, kCoinBurstHeight, 0.0f});
  }
  burst->gameObject().setActive(true);
  burst->play();
}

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
  if (driveButtonSource_ == 0) driveButtonSource_ = input.newSource();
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

}  // namespace dogsim
