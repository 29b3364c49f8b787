#include "screens/loading_scene_manager.h"

#include <algorithm>

#include "core/player_prefs_key.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {
namespace {

// Where a load with an unknown target ends up, so the player is never stuck on the loading screen.
constexpr const char* kHomeScene = "GameScene";
constexpr float kAppOpenAdProgress = 0.6f;
// With activation held back, a load reports this progress once its scene is ready.
constexpr float kReadyProgress = 0.9f;

Image* barImageOf(CanvasGroup* bar) {
  return bar != nullptr ? bar->gameObject().getComponent<Image>() : nullptr;
}

}  // namespace

float LoadingSceneManager::Approach(float from, float to, float amount) {
  return from < to ? std::min(from + amount, to) : std::max(from - amount, to);
}

void LoadingSceneManager::Start() {
  Time::setTimeScale(1.0f);
  if (PlayerPrefsKey::IsFirstLoad) {
    PlayerPrefsKey::IsFirstLoad = false;
    _shouldShowAppOpenAd = true;
  } else {
    if (GameObject* tips = AdsTipsPanel.get()) tips->setActive(false);
    if (GameObject* loading = LoadingObjPanel.get()) loading->setActive(true);
  }
  if (autoLoading) startRoutine(LoadAsynchronously());
  renderNativeAd();
}

void LoadingSceneManager::Update() {
  if (!autoLoading || _asyncOperation == nullptr) return;
  setDisplayedProgress(Approach(displayedProgress(), _fillTarget, Time::deltaTime() * ProgressBarSpeed));
  showAppOpenAdOnce();
}

void LoadingSceneManager::OnDestroy() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->SetAppOpenAdsCloseCallback(nullptr);
}

float LoadingSceneManager::displayedProgress() const {
  if (Slider* display = slider.get()) return display->value();
  if (Image* bar = barImageOf(LoadingProgressBar.get())) return bar->fillAmount();
  return displayed_;
}

void LoadingSceneManager::setDisplayedProgress(float value) {
  if (Slider* display = slider.get()) {
    display->setValue(value);
  } else if (Image* bar = barImageOf(LoadingProgressBar.get())) {
    bar->setFillAmount(value);
  } else {
    displayed_ = value;
  }
}

void LoadingSceneManager::showAppOpenAdOnce() {
  if (!_shouldShowAppOpenAd || _hasShownAppOpenAd || displayedProgress() < kAppOpenAdProgress) return;
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsAppOpenAdReady()) return;
  _hasShownAppOpenAd = true;
  // The load goes on beneath the ad; its close needs nothing from this screen.
  ads->SetAppOpenAdsCloseCallback([] {});
  ads->ShowAppOpenAd();
}

void LoadingSceneManager::renderNativeAd() {
  RectTransform* target = NativeAdPlacementTarget.get();
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (target == nullptr || ads == nullptr) return;
  ads->RenderNativeAd(target->screenRect(), AdNetworkPosition::BottomLeft);
}

void LoadingSceneManager::FaderOn(bool state, float duration) {
  Image* fader = Fader.get();
  if (fader == nullptr) return;
  fader->gameObject().setActive(true);
  if (fadeRoutine_) stopRoutine(fadeRoutine_);
  fadeRoutine_ = startRoutine(fade(state ? 1.0f : 0.0f, duration));
}

Routine LoadingSceneManager::fade(float targetAlpha, float duration) {
  const Color from = Fader ? Fader->color() : Color{0, 0, 0, 0};
  const Color to{0.0f, 0.0f, 0.0f, targetAlpha};
  for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime()) {
    if (Image* fader = Fader.get()) fader->setColor(Color::lerp(from, to, elapsed / duration));
    co_await NextFrame();
  }
  if (Image* fader = Fader.get()) fader->setColor(to);
}

void LoadingSceneManager::LoadingSetup() { setDisplayedProgress(0.0f); }

Routine LoadingSceneManager::LoadAsynchronously() {
  LoadingSetup();
  if (!Engine::current().scenes().hasScene(PlayerPrefsKey::_sceneToLoad)) {
    Log::error("[LoadingSceneManager] no scene named '" + PlayerPrefsKey::_sceneToLoad +
               "'; going home instead");
    PlayerPrefsKey::_sceneToLoad = kHomeScene;
  }
  _asyncOperation = SceneManager::LoadSceneAsync(PlayerPrefsKey::_sceneToLoad);
  if (_asyncOperation == nullptr) co_return;
  _asyncOperation->allowSceneActivation = false;
  while (_asyncOperation->progress() < kReadyProgress) {
    _fillTarget = _asyncOperation->progress();
    co_await NextFrame();
  }
  _fillTarget = 1.0f;
  while (displayedProgress() != _fillTarget) co_await NextFrame();
  FaderOn(true, ExitFadeDuration);
  co_await WaitForSeconds(ExitFadeDuration);
  _asyncOperation->allowSceneActivation = true;
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideNativeAd();
}

}  // namespace dogsim
