#include "services/ads/mobile_ads_manager.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/device_identity.h"
#include "platform/ui/text.h"
#include "services/ads/ad_settings.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

Ref<MobileAdsManager> MobileAdsManager::Instance;

namespace {

const RunStaticsRegistrar kResetInstance{[] { MobileAdsManager::Instance.reset(); }};

constexpr const char* kNetworkName = "LevelPlay";
constexpr const char* kFinishOwner = "MobileAdsManager";
constexpr Ticks kTicksPerDay = kTicksPerSecond * 86'400;
// Game time is a sum of frame steps; a show exactly one interval later must
// count as passed despite the rounding of that sum.
constexpr double kIntervalTolerance = 1e-4;

void trackDesign(std::string_view eventName) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(eventName, -1);
  }
}

std::string printed(const char* pattern, int a, int b, int c) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

std::string_view anchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return "UpperLeft";
    case TextAnchor::UpperCenter:
      return "UpperCenter";
    case TextAnchor::UpperRight:
      return "UpperRight";
    case TextAnchor::MiddleLeft:
      return "MiddleLeft";
    case TextAnchor::MiddleCenter:
      return "MiddleCenter";
    case TextAnchor::MiddleRight:
      return "MiddleRight";
    case TextAnchor::LowerLeft:
      return "LowerLeft";
    case TextAnchor::LowerCenter:
      return "LowerCenter";
    case TextAnchor::LowerRight:
      return "LowerRight";
  }
  return "Unknown";
}

std::string userIdOfDevice() {
  if (auto* identity = Engine::current().findModule<DeviceIdentity>()) return identity->uniqueIdentifier();
  Log::warning("Ads: no device identity in this run; the mediation service gets an empty user id");
  return "";
}

}  // namespace

MobileAdsManager::MobileAdsManager() {
  const AdSettings& settings = AdSettings::ofBuild();
  BannerId = settings.adMobBannerId;
  InterstitalId = settings.adMobInterstitialId;
  RewardAdId = settings.adMobRewardedId;
  NativeAdId = settings.adMobNativeId;
  AppOpenAdId = settings.adMobAppOpenId;
  today = settings.referenceDate;
  _levelPlayAppKey = settings.levelPlayAppKey;
  _levelPlayBannerAdUnitId = settings.levelPlayBannerAdUnitId;
  _levelPlayInterstitialAdUnitId = settings.levelPlayInterstitialAdUnitId;
  _levelPlayRewardAdUnitId = settings.levelPlayRewardAdUnitId;
  ApplyReferenceDate();
}

// ---- creation and initialisation

void MobileAdsManager::Awake() {
  ApplyReferenceDate();
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  SceneManager::DontDestroyOnLoad(gameObject());
  Instance = this;
  InitLevelPlay();
  sceneLoadedSubscription_ =
      Engine::current().scenes().sceneLoaded.add([self = Ref<MobileAdsManager>(this)](Scene&) {
        if (MobileAdsManager* manager = self.get()) manager->OnSceneLoaded();
      });
}

void MobileAdsManager::OnDestroy() {
  Engine* engine = Engine::currentOrNull();
  if (engine != nullptr && sceneLoadedSubscription_ != 0) {
    engine->scenes().sceneLoaded.remove(sceneLoadedSubscription_);
  }
  if (AdMediationService* service = mediation()) {
    service->initSucceeded.remove(initSucceededSubscription_);
    service->initFailed.remove(initFailedSubscription_);
  }
  if (Instance.get() == this) Instance.reset();
}

void MobileAdsManager::ApplyReferenceDate() {
  if (std::optional<DateTime> parsed = ParseReferenceDate(today)) {
    todayDate = *parsed;
    return;
  }
  Log::error("Ads: reference date '" + today + "' is not in the form yyyy/MM/dd; using " +
             AdSettings::ofBuild().referenceDate);
  todayDate = ParseReferenceDate(AdSettings::ofBuild().referenceDate).value_or(DateTime{2024, 12, 3});
}

std::optional<DateTime> MobileAdsManager::ParseReferenceDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  std::optional<int> year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  DateTime date{*year, *month, *day};
  DateTime roundTrip = dateTimeFromTicks(ticksFromDateTime(date));
  if (roundTrip.month != date.month || roundTrip.day != date.day) return std::nullopt;
  return date;
}

AdMediationService* MobileAdsManager::mediation() const {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findModule<AdMediationService>() : nullptr;
}

void MobileAdsManager::InitLevelPlay() {
  if (!CanRequestLevelPlayAd) return;
  AdMediationService* service = mediation();
  if (service == nullptr) {
    Log::error("LevelPlay Initialization Failed: no ad mediation service in this run");
    return;
  }
  Ref<MobileAdsManager> self(this);
  initSucceededSubscription_ = service->initSucceeded.add([self] {
    if (MobileAdsManager* manager = self.get()) manager->OnLevelPlayInitSucceeded();
  });
  initFailedSubscription_ = service->initFailed.add([self](const std::string& message) {
    if (MobileAdsManager* manager = self.get()) manager->OnLevelPlayInitFailed(message);
  });
  service->initialize(_levelPlayAppKey, userIdOfDevice());
}

void MobileAdsManager::OnLevelPlayInitSucceeded() {
  _levelPlayInitDone = true;
  trackDesign("InitAds:LevelPlay");
  Log::info("LevelPlay initialization complete.");
  LoadCurrentLevelPlayBannerIfNeeded();
  LoadNextInterstitial();
  LoadNextRewarded();
}

void MobileAdsManager::OnLevelPlayInitFailed(const std::string& message) {
  Log::error("LevelPlay Initialization Failed: " + message);
}

bool MobileAdsManager::IsCanRequestLevelPlayAds() const {
  if (!CanRequestLevelPlayAd) return false;
  // Counted in whole days since the reference date (rounded down) rather
  // than as an opening tick, so that no delay in days can overflow a tick.
  Ticks sinceReference = ticksFromDateTime(Clock::localNow()) - ticksFromDateTime(todayDate);
  Ticks daysSince = sinceReference / kTicksPerDay - (sinceReference % kTicksPerDay < 0 ? 1 : 0);
  return daysSince >= levelPlayAdsDelayTime;
}

// ---- loading and retries

AdProvider MobileAdsManager::ScheduledProvider(int showCount) const {
  if (!CanRequestAdMobAd) return AdProvider::LevelPlay;
  if (!CanRequestLevelPlayAd) return AdProvider::AdMob;
  return showCount % AD_CYCLE_TOTAL < AD_CYCLE_LEVELPLAY_COUNT ? AdProvider::LevelPlay : AdProvider::AdMob;
}

const char* MobileAdsManager::FormatLabel(FullscreenFormat format) {
  return format == FullscreenFormat::Interstitial ? "Interstitial" : "Rewarded";
}

FullscreenAd* MobileAdsManager::currentAd(FullscreenFormat format) const {
  if (format == FullscreenFormat::Interstitial) return levelPlayInterstitialAd.get();
  return levelPlayRewardedAd.get();
}

void MobileAdsManager::LoadNextInterstitial() { LoadNextFullscreen(FullscreenFormat::Interstitial); }

void MobileAdsManager::LoadNextRewarded() { LoadNextFullscreen(FullscreenFormat::Rewarded); }

void MobileAdsManager::LoadNextFullscreen(FullscreenFormat format) {
  bool interstitial = format == FullscreenFormat::Interstitial;
  AdProvider& next = interstitial ? nextInterstitialProvider : nextRewardedProvider;
  int showCount = interstitial ? interstitialShowCount : rewardedShowCount;
  next = ScheduledProvider(showCount);
  Log::info(std::string("LoadNext") + FormatLabel(format) + ": count=" + std::to_string(showCount) +
            ", next=" + std::string(adProviderName(next)));
  if (next != AdProvider::LevelPlay || !_levelPlayInitDone) return;
  FullscreenAd* ad = currentAd(format);
  if (ad == nullptr || !ad->isReady()) CreateAndLoadFullscreen(format);
}

void MobileAdsManager::LoadFullscreenIfIdle(FullscreenFormat format) {
  const FullscreenSlot& state = slot(format);
  FullscreenAd* ad = currentAd(format);
  bool loading = state.loadRunning && Time::time() - state.loadStartedAt < AD_LOAD_TIMEOUT;
  if (loading || state.retryPending || (ad != nullptr && ad->isReady())) return;
  LoadNextFullscreen(format);
}

template <typename Ad>
Ad& MobileAdsManager::ReplaceAd(std::unique_ptr<Ad>& current, std::unique_ptr<Ad>& previous,
                                std::unique_ptr<Ad> fresh) {
  RetireAd(std::move(previous));
  previous = std::move(current);
  if (previous != nullptr) {
    previous->loaded.clear();
    previous->loadFailed.clear();
  }
  current = std::move(fresh);
  return *current;
}

void MobileAdsManager::CreateAndLoadFullscreen(FullscreenFormat format) {
  AdMediationService* service = mediation();
  if (!IsCanRequestLevelPlayAds() || service == nullptr) return;
  FullscreenAd* ad = nullptr;
  if (format == FullscreenFormat::Interstitial) {
    InterstitialAd& fresh = ReplaceAd(levelPlayInterstitialAd, previousInterstitialAd_,
                                      service->createInterstitial(_levelPlayInterstitialAdUnitId));
    WireShowNotices(fresh);
    ad = &fresh;
  } else {
    RewardedAd& fresh = ReplaceAd(levelPlayRewardedAd, previousRewardedAd_,
                                  service->createRewarded(_levelPlayRewardAdUnitId));
    WireShowNotices(fresh);
    ad = &fresh;
  }
  ad->loaded.add([this, format] { OnFullscreenLoaded(format); });
  ad->loadFailed.add([this, format](const std::string& message) { OnFullscreenLoadFailed(format, message); });
  AdEventType type =
      format == FullscreenFormat::Interstitial ? AdEventType::Interstitial : AdEventType::RewardedVideo;
  ad->clicked.add([this, type] { TrackAdEvent(AdAction::Clicked, type, ""); });
  slot(format).loadRunning = true;
  slot(format).loadStartedAt = Time::time();
  ad->load();
}

void MobileAdsManager::WireShowNotices(InterstitialAd& ad) {
  ad.displayFailed.add([this](const std::string& message) { OnInterstitialDisplayFailed(message); });
  ad.closed.add([this] { OnInterstitialClosed(); });
}

void MobileAdsManager::WireShowNotices(RewardedAd& ad) {
  ad.displayFailed.add([this](const std::string& message) { OnRewardedDisplayFailed(message); });
  ad.closed.add([this] { OnRewardedClosed(); });
  ad.rewarded.add([this](const AdReward& reward) { OnRewarded(reward); });
}

void MobileAdsManager::OnFullscreenLoaded(FullscreenFormat format) {
  Log::info(std::string("LevelPlay ") + FormatLabel(format) + " loaded");
  FullscreenSlot& state = slot(format);
  state.loadRunning = false;
  state.retryCount = 0;
  state.ready = true;
  trackDesign("LoadAds:LevelPlay:Success");
}

void MobileAdsManager::OnFullscreenLoadFailed(FullscreenFormat format, const std::string& message) {
  Log::warning(std::string("LevelPlay ") + FormatLabel(format) + " Load Failed: " + message);
  FullscreenSlot& state = slot(format);
  state.loadRunning = false;
  state.ready = false;
  trackDesign("LoadAds:LevelPlay:Failed");
  RetryFullscreen(format);
}

void MobileAdsManager::RetryFullscreen(FullscreenFormat format) {
  if (!IsCanRequestLevelPlayAds()) return;
  FullscreenSlot& state = slot(format);
  std::string label = std::string("LevelPlay ") + FormatLabel(format);
  if (state.retryCount < AD_MAX_RETRY) {
    ++state.retryCount;
    state.retryPending = true;
    Log::info(printed((label + " retry %d/%d in %ds").c_str(), state.retryCount, AD_MAX_RETRY,
                      static_cast<int>(AD_RETRY_DELAY)));
    startRoutine(InvokeAfter(AD_RETRY_DELAY, [this, format] { RetryCreateFullscreen(format); }));
    return;
  }
  Log::info(label + " max retries reached.");
  state.retryCount = 0;
}

void MobileAdsManager::RetryCreateFullscreen(FullscreenFormat format) {
  FullscreenSlot& state = slot(format);
  state.retryPending = false;
  if (IsCanRequestLevelPlayAds() && !state.ready && _levelPlayInitDone) CreateAndLoadFullscreen(format);
}

void MobileAdsManager::RetireAd(std::unique_ptr<FullscreenAd> ad) {
  if (ad == nullptr) return;
  ad->loaded.clear();
  ad->loadFailed.clear();
  ad->displayFailed.clear();
  ad->closed.clear();
  ad->clicked.clear();
  if (auto* rewarded = dynamic_cast<RewardedAd*>(ad.get())) rewarded->rewarded.clear();
  retiredAds_.push_back(std::move(ad));
}

void MobileAdsManager::Update() { retiredAds_.clear(); }

Routine MobileAdsManager::InvokeAfter(float seconds, Callback call) {
  co_await WaitForSeconds(seconds);
  call();
}

// ---- readiness

bool MobileAdsManager::IsRewardAdReady() const {
  return IsCanRequestLevelPlayAds() && levelPlayRewardedAd != nullptr && levelPlayRewardedAd->isReady();
}

bool MobileAdsManager::IsInterstitialReady() const {
  if (!IsCanRequestLevelPlayAds()) return false;
  if (Time::time() - lastInterstitialShowTime + kIntervalTolerance < INTERSTITIAL_SHOW_INTERVAL) return false;
  return levelPlayInterstitialAd != nullptr && levelPlayInterstitialAd->isReady();
}

bool MobileAdsManager::IsAppOpenAdReady() const { return false; }

// ---- interstitial shows

void MobileAdsManager::ShowInterstitial(const Callback& closeCallback) {
  NextSceneName.clear();
  if (TryShowInterstitial(nextInterstitialProvider, "", false, closeCallback)) return;
  TryShowInterstitial(
      nextInterstitialProvider == AdProvider::AdMob ? AdProvider::LevelPlay : AdProvider::AdMob, "", false,
      closeCallback);
}

void MobileAdsManager::ShowInterstitialAds(std::string_view nextScene) {
  NextSceneName = std::string(nextScene);
  if (!NextSceneName.empty() && !Engine::current().scenes().hasScene(NextSceneName)) {
    // With no switch to follow, the ad's close takes the ad panel down itself.
    Log::error("Ads: no scene named '" + NextSceneName +
               "' to switch to after the interstitial; staying here");
    NextSceneName.clear();
  }
  AdProvider other =
      nextInterstitialProvider == AdProvider::AdMob ? AdProvider::LevelPlay : AdProvider::AdMob;
  if (TryShowInterstitial(nextInterstitialProvider, NextSceneName, true, nullptr) ||
      TryShowInterstitial(other, NextSceneName, true, nullptr)) {
    return;
  }
  LoadNextInterstitial();
  if (!NextSceneName.empty()) SceneManager::LoadSceneAsync(NextSceneName);
}

bool MobileAdsManager::TryShowInterstitial(AdProvider provider, std::string_view scene, bool transition,
                                           const Callback& closeCallback) {
  // The other network is switched off in this build: it never has an ad.
  if (provider == AdProvider::AdMob) return false;
  return ShowLevelPlayInterstitial(scene, transition, closeCallback);
}

bool MobileAdsManager::ShowLevelPlayInterstitial(std::string_view scene, bool transition,
                                                 const Callback& closeCallback) {
  if (!IsInterstitialReady()) return false;
  lastInterstitialShowTime = static_cast<float>(Time::time());
  ++interstitialShowCount;
  std::string label = transition && !scene.empty() ? "Loading" : "Other";
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get(); analytics && analytics->isInitialized) {
    TrackAdEvent(AdAction::Show, AdEventType::Interstitial, scene);
    analytics->TrackEventDesign("ShowAds:LevelPlayInterstitial:" + label, -1);
  }
  FillInterstitialSlot(transition, closeCallback);
  // Late notices of an earlier show must not reach this show's callbacks.
  RetireAd(std::move(previousInterstitialAd_));
  ShowAdPanel();
  interstitialOnScreen_ = levelPlayInterstitialAd->isReady();
  if (interstitialOnScreen_) levelPlayInterstitialAd->show();
  return true;
}

void MobileAdsManager::FillInterstitialSlot(bool transition, const Callback& closeCallback) {
  levelPlayInterstitialClosedCallback.clear();
  sceneSwitchHandler_ = 0;
  if (transition) {
    AdsFinishOwner = kFinishOwner;
    sceneSwitchHandler_ = levelPlayInterstitialClosedCallback.add([this] { OnAdsFinishSceneSwitch(); });
  } else if (closeCallback) {
    levelPlayInterstitialClosedCallback.add(closeCallback);
  }
}

void MobileAdsManager::OnAdsFinishSceneSwitch() {
  levelPlayInterstitialClosedCallback.remove(sceneSwitchHandler_);
  sceneSwitchHandler_ = 0;
  if (AdsFinishOwner == kFinishOwner && !NextSceneName.empty()) SceneManager::LoadScene(NextSceneName);
  AdsFinishOwner.clear();
}

void MobileAdsManager::OnInterstitialClosed() {
  Log::info("LevelPlay Interstitial closed");
  slot(FullscreenFormat::Interstitial).ready = false;
  interstitialOnScreen_ = false;
  if (NextSceneName.empty()) HideAdPanel();
  levelPlayInterstitialClosedCallback.raise();
  LoadNextInterstitial();
}

void MobileAdsManager::OnInterstitialDisplayFailed(const std::string& message) {
  Log::warning("LevelPlay Interstitial Display Failed: " + message);
  slot(FullscreenFormat::Interstitial).ready = false;
  interstitialOnScreen_ = false;
  HideAdPanel();
  LoadNextInterstitial();
  AdsFinishOwner.clear();
}

void MobileAdsManager::ShowInterstitialWithCoundownPanel(Callback closeCallback) {
  startRoutine(ShowInterstitialAfter(true, std::move(closeCallback), false));
}

void MobileAdsManager::ShowInterstitialThen(Callback next, bool withCountdown) {
  auto pending = std::make_shared<Callback>(std::move(next));
  Callback once = [pending] {
    if (!*pending) return;
    Callback step = std::move(*pending);
    *pending = nullptr;
    step();
  };
  if (!IsInterstitialReady()) {
    once();
    return;
  }
  startRoutine(ShowInterstitialAfter(withCountdown, std::move(once), true));
}

Routine MobileAdsManager::ShowInterstitialAfter(bool countdown, Callback closeCallback,
                                                bool continueOffScreen) {
  if (countdown) {
    if (GameObject* panel = adCountdownPanel.get()) panel->setActive(true);
    for (int second = 3; second >= 1; --second) {
      if (Text* label = WaitAdsTime.get()) label->setText(std::to_string(second));
      co_await WaitForSeconds(1.0f);
    }
    if (GameObject* panel = adCountdownPanel.get()) panel->setActive(false);
  }
  ShowInterstitial(closeCallback);
  if (!continueOffScreen) co_return;
  // A show that never started, or one that failed, reports no close.
  while (interstitialOnScreen_) co_await NextFrame();
  closeCallback();
}

void MobileAdsManager::OnSceneLoaded() {
  if (!NextSceneName.empty()) HideAdPanel();
}

// ---- rewarded shows

void MobileAdsManager::ShowRewardedAd(const Callback& complateCallback, const Callback& closeCallback) {
  if (TryShowRewarded(nextRewardedProvider, complateCallback, closeCallback)) return;
  if (TryShowRewarded(nextRewardedProvider == AdProvider::AdMob ? AdProvider::LevelPlay : AdProvider::AdMob,
                      complateCallback, closeCallback)) {
    return;
  }
  LoadFullscreenIfIdle(FullscreenFormat::Rewarded);
}

bool MobileAdsManager::TryShowRewarded(AdProvider provider, const Callback& complateCallback,
                                       const Callback& closeCallback) {
  if (provider == AdProvider::AdMob) return false;
  return ShowLevelPlayRewarded(complateCallback, closeCallback);
}

bool MobileAdsManager::ShowLevelPlayRewarded(const Callback& complateCallback,
                                             const Callback& closeCallback) {
  if (!IsRewardAdReady()) return false;
  ++rewardedShowCount;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get(); analytics && analytics->isInitialized) {
    TrackAdEvent(AdAction::Show, AdEventType::RewardedVideo, "");
    analytics->TrackEventDesign("ShowAds:LevelPlayRewardAds", -1);
  }
  RewardedClosedCallBack.clear();
  if (closeCallback) RewardedClosedCallBack.add(closeCallback);
  RewardedCompletedCallBack.clear();
  if (complateCallback) RewardedCompletedCallBack.add(complateCallback);
  // Late notices of an earlier show must not reach this show's callbacks.
  RetireAd(std::move(previousRewardedAd_));
  rewardPaid_ = false;
  ShowAdPanel();
  if (levelPlayRewardedAd->isReady()) levelPlayRewardedAd->show();
  return true;
}

void MobileAdsManager::OnRewarded(const AdReward& reward) {
  Log::info("LevelPlay Rewarded: " + std::to_string(reward.amount) + " " + reward.name);
  // A service that reports the reward twice still pays once per show.
  if (rewardPaid_) return;
  rewardPaid_ = true;
  RewardedCompletedCallBack.raise();
}

void MobileAdsManager::OnRewardedClosed() {
  Log::info("LevelPlay Rewarded closed");
  slot(FullscreenFormat::Rewarded).ready = false;
  HideAdPanel();
  RewardedClosedCallBack.raise();
  LoadNextRewarded();
}

void MobileAdsManager::OnRewardedDisplayFailed(const std::string& message) {
  Log::warning("LevelPlay Rewarded Display Failed: " + message);
  slot(FullscreenFormat::Rewarded).ready = false;
  HideAdPanel();
  LoadNextRewarded();
}

// ---- the ad panel

void MobileAdsManager::ShowAdPanel() {
  Log::info("-------------ShowAdPanel--------");
  if (GameObject* panel = adPanel.get()) panel->setActive(true);
}

void MobileAdsManager::HideAdPanel() {
  Log::info("-------------HideAdPanel--------");
  if (GameObject* panel = adPanel.get()) panel->setActive(false);
}

// ---- banners

void MobileAdsManager::LoadCurrentLevelPlayBannerIfNeeded() {
  if (!IsCanRequestLevelPlayAds() || !_levelPlayInitDone) return;
  if (currentBanner == 2 && levelPlayBottomBannerAd == nullptr) CreateLevelPlayBanner(BannerSlot::Bottom);
  if (currentBanner == 1 && levelPlayTopBannerAd == nullptr) CreateLevelPlayBanner(BannerSlot::Top);
}

void MobileAdsManager::CreateLevelPlayBanner(BannerSlot slot) {
  std::unique_ptr<BannerAd>& banner =
      slot == BannerSlot::Top ? levelPlayTopBannerAd : levelPlayBottomBannerAd;
  AdMediationService* service = mediation();
  if (!IsCanRequestLevelPlayAds() || banner != nullptr || service == nullptr) return;
  BannerConfig config;
  config.size = BannerSize::Standard;
  config.position = slot == BannerSlot::Top ? BannerPosition::TopCenter : BannerPosition::BottomCenter;
  config.displayOnLoad = false;
  config.respectSafeArea = slot == BannerSlot::Top;
  banner = service->createBanner(_levelPlayBannerAdUnitId, config);
  banner->loaded.add([this, slot] { OnBannerLoaded(slot); });
  banner->loadFailed.add([this, slot](const std::string& message) { OnBannerLoadFailed(slot, message); });
  banner->clicked.add([this] { TrackAdEvent(AdAction::Clicked, AdEventType::Banner, ""); });
  banner->load();
}

void MobileAdsManager::OnBannerLoaded(BannerSlot slot) {
  bool top = slot == BannerSlot::Top;
  Log::info(top ? "LevelPlay Top Banner loaded" : "LevelPlay Bottom Banner loaded");
  (top ? _LevelPlayTopBannerAdReady : _LevelPlayBottomBannerAdReady) = true;
  UpdateBannerDisplay();
}

void MobileAdsManager::OnBannerLoadFailed(BannerSlot slot, const std::string& message) {
  bool top = slot == BannerSlot::Top;
  Log::warning((top ? "LevelPlay Top Banner Load Failed: " : "LevelPlay Bottom Banner Load Failed: ") +
               message);
  (top ? _LevelPlayTopBannerAdReady : _LevelPlayBottomBannerAdReady) = false;
}

void MobileAdsManager::UpdateBannerDisplay() {
  Log::info("UpdateBannerDisplay => CurrentBanner=" + std::to_string(currentBanner));
  HideAllBanners();
  bool shown = false;
  if (currentBanner == 2) shown = ShowBannerIfReady(BannerSlot::Bottom);
  if (currentBanner == 1) shown = ShowBannerIfReady(BannerSlot::Top);
  if (!shown) return;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get(); analytics && analytics->isInitialized) {
    TrackAdEvent(AdAction::Show, AdEventType::Banner, "");
    analytics->TrackEventDesign("ShowAds:Banner:LevelPlay", -1);
  }
}

bool MobileAdsManager::ShowBannerIfReady(BannerSlot slot) {
  bool top = slot == BannerSlot::Top;
  BannerAd* banner = (top ? levelPlayTopBannerAd : levelPlayBottomBannerAd).get();
  if (banner == nullptr || !(top ? _LevelPlayTopBannerAdReady : _LevelPlayBottomBannerAdReady)) {
    Log::info(top ? "Top Banner not ready yet..." : "Down Banner not ready yet...");
    return false;
  }
  banner->show();
  Log::info(top ? "Show LevelPlay TOP Banner (fallback)" : "Show LevelPlay DOWN Banner (fallback)");
  return true;
}

void MobileAdsManager::HideAllBanners() {
  if (levelPlayTopBannerAd) levelPlayTopBannerAd->hide();
  if (levelPlayBottomBannerAd) levelPlayBottomBannerAd->hide();
}

void MobileAdsManager::ShowBannerAds(TextAnchor anchor) {
  Log::info("-------------------------ShowBannerAds-----------" + std::string(anchorName(anchor)));
  if (anchor == TextAnchor::UpperCenter) currentBanner = 1;
  if (anchor == TextAnchor::LowerCenter) currentBanner = 2;
  LoadCurrentLevelPlayBannerIfNeeded();
  UpdateBannerDisplay();
}

void MobileAdsManager::HideBannerAds() {
  currentBanner = 0;
  HideAllBanners();
}

// ---- the second network's formats

void MobileAdsManager::RenderNativeAd(const Rect& /*area*/, AdNetworkPosition /*position*/) {
  // The native overlay belongs to the network this build switches off.
}

void MobileAdsManager::HideNativeAd() {
  if (admobNativeOverlayAd == nullptr) return;
  Log::info("Hiding Native Overlay ad.");
  admobNativeOverlayAd->hide();
}

void MobileAdsManager::ShowAppOpenAd() {
  // App-open ads belong to the network this build switches off.
}

void MobileAdsManager::SetAppOpenAdsCloseCallback(Callback callback) {
  AdmobOpenAdClosed.clear();
  if (callback) AdmobOpenAdClosed.add(std::move(callback));
}

void MobileAdsManager::TrackAdEvent(AdAction action, AdEventType type, std::string_view placement) {
  AnalyticsManager* analytics = AnalyticsManager::Instance.get();
  if (analytics != nullptr && analytics->isInitialized) {
    analytics->TrackEventAds(action, type, kNetworkName, placement);
  }
}

}  // namespace dogsim
