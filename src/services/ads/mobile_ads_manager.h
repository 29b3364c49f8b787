#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/services/analytics_vocabulary.h"
#include "platform/services/banner_ad.h"
#include "platform/services/fullscreen_ad.h"
#include "platform/services/native_overlay_ad.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/ui_types.h"
#include "services/ads/ad_provider.h"

namespace dogsim {

class AdMediationService;
class Scene;
class Text;

/// The game's single ad orchestrator, alive for the whole run. It keeps
/// banners, interstitials and rewarded videos of the mediation service
/// loaded ahead of need, retries failed loads on a fixed schedule, paces
/// interstitials, covers the game with its ad panel while a full-screen ad
/// is up, and calls the screens back when a reward is earned or an ad
/// closes. The second network is switched off by a build switch, so its
/// formats stay inert. Every notice it handles arrives on the main thread.
class MobileAdsManager : public Behaviour {
 public:
  using Callback = std::function<void()>;

  static Ref<MobileAdsManager> Instance;

  static constexpr bool PolicyReviewNoAds = false;
  static constexpr bool PolicyReviewNoAdMobAds = true;
  static constexpr bool PolicyReviewNoLevelPlayAds = false;
  static constexpr bool CanRequestAnyAd = !PolicyReviewNoAds;
  static constexpr bool CanRequestAdMobAd = !PolicyReviewNoAds && !PolicyReviewNoAdMobAds;
  static constexpr bool CanRequestLevelPlayAd = !PolicyReviewNoAds && !PolicyReviewNoLevelPlayAds;

  static constexpr int AD_MAX_RETRY = 3;
  static constexpr float AD_RETRY_DELAY = 30.0f;
  static constexpr int AD_CYCLE_TOTAL = 10;
  static constexpr int AD_CYCLE_LEVELPLAY_COUNT = 3;
  static constexpr float AD_LOAD_TIMEOUT = 60.0f;
  static constexpr float INTERSTITIAL_SHOW_INTERVAL = 10.0f;

  MobileAdsManager();

  // Set by the scene.
  Ref<GameObject> adPanel;
  Ref<GameObject> adCountdownPanel;
  /// The countdown number on the countdown panel.
  Ref<Text> WaitAdsTime;
  std::string NextSceneName;

  std::string BannerId;
  std::string InterstitalId;
  std::string RewardAdId;
  std::string NativeAdId;
  std::string AppOpenAdId;
  std::string today;
  DateTime todayDate;
  int admobAdsDelayTime = 0;
  int adsBannerDelayTime = 0;
  /// Days after `todayDate` before mediation ads may be requested.
  int levelPlayAdsDelayTime = 0;

  int interstitialShowCount = 0;
  int rewardedShowCount = 0;
  AdProvider nextInterstitialProvider = AdProvider::AdMob;
  AdProvider nextRewardedProvider = AdProvider::AdMob;
  Event<> AdmobOpenAdClosed;
  /// "MobileAdsManager" while the manager owns a pending scene switch.
  std::string AdsFinishOwner;
  Event<> levelPlayInterstitialClosedCallback;
  Event<> RewardedCompletedCallBack;
  Event<> RewardedClosedCallBack;
  /// Banner slot wanted on screen: 0 none, 1 top, 2 bottom.
  int currentBanner = 0;
  /// Game time at which the last interstitial show started.
  float lastInterstitialShowTime = -120.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The date gate: mediation ads may be requested from local midnight of
  /// `todayDate` plus `levelPlayAdsDelayTime` days on.
  bool IsCanRequestLevelPlayAds() const;
  bool IsRewardAdReady() const;
  /// Ready and at least INTERSTITIAL_SHOW_INTERVAL seconds of game time
  /// after the last interstitial show.
  bool IsInterstitialReady() const;
  virtual bool IsAppOpenAdReady() const;

  /// Shows a rewarded video when one is ready; otherwise nothing happens and
  /// neither callback runs. `complateCallback` runs once when the reward is
  /// earned, `closeCallback` when the ad closes, in the order the service
  /// reports them.
  void ShowRewardedAd(const Callback& complateCallback, const Callback& closeCallback);
  /// Shows an interstitial when one is ready and calls `closeCallback` when
  /// it closes; otherwise nothing happens.
  void ShowInterstitial(const Callback& closeCallback);
  /// The step between scenes: with an interstitial shown, switches to
  /// `nextScene` after it closes; otherwise switches at once. An empty name
  /// shows the ad and switches nowhere.
  void ShowInterstitialAds(std::string_view nextScene);
  /// A three-second countdown on the countdown panel, then ShowInterstitial.
  void ShowInterstitialWithCoundownPanel(Callback closeCallback);
  /// For a step that waits behind an interstitial (after the countdown panel
  /// when `withCountdown`): `next` runs exactly once, when the ad closes, when
  /// it fails to display or when none is on screen once the show was due.
  /// With no interstitial ready it runs at once.
  void ShowInterstitialThen(Callback next, bool withCountdown);
  /// An interstitial was shown and has neither closed nor failed yet.
  bool interstitialOnScreen() const { return interstitialOnScreen_; }

  /// Upper centre wants the top banner, lower centre the bottom one; any
  /// other anchor keeps the banner wanted before.
  void ShowBannerAds(TextAnchor anchor);
  /// No banner wanted: hides every banner.
  void HideBannerAds();

  // Formats of the second network; inert while it is switched off. A build
  // that carries that network provides them by overriding.
  virtual void RenderNativeAd(const Rect& area, AdNetworkPosition position);
  virtual void HideNativeAd();
  virtual void ShowAppOpenAd();
  void SetAppOpenAdsCloseCallback(Callback callback);

  void HideAdPanel();

  void LoadNextInterstitial();
  void LoadNextRewarded();
  void LoadCurrentLevelPlayBannerIfNeeded();

  /// Parses "yyyy/MM/dd" exactly; none for any other text or a date that
  /// does not exist.
  static std::optional<DateTime> ParseReferenceDate(std::string_view text);

  bool levelPlayInitDone() const { return _levelPlayInitDone; }
  int interstitialRetryCount() const { return slot(FullscreenFormat::Interstitial).retryCount; }
  int rewardedRetryCount() const { return slot(FullscreenFormat::Rewarded).retryCount; }
  bool topBannerReady() const { return _LevelPlayTopBannerAdReady; }
  bool bottomBannerReady() const { return _LevelPlayBottomBannerAdReady; }
  bool interstitialLoaded() const { return slot(FullscreenFormat::Interstitial).ready; }
  bool rewardedLoaded() const { return slot(FullscreenFormat::Rewarded).ready; }

 private:
  enum class BannerSlot { Top, Bottom };
  enum class FullscreenFormat { Interstitial, Rewarded };
  /// What the loader keeps for one full-screen format of the mediation network.
  struct FullscreenSlot {
    bool ready = false;
    int retryCount = 0;
    /// A load was asked for and has not answered yet.
    bool loadRunning = false;
    /// Game time the running load was asked for at.
    double loadStartedAt = 0.0;
    /// A retry is waiting out its delay.
    bool retryPending = false;
  };

  AdMediationService* mediation() const;
  void InitLevelPlay();
  void OnLevelPlayInitSucceeded();
  void OnLevelPlayInitFailed(const std::string& message);
  void OnSceneLoaded();
  void ApplyReferenceDate();

  AdProvider ScheduledProvider(int showCount) const;
  const FullscreenSlot& slot(FullscreenFormat format) const {
    return slots_[static_cast<std::size_t>(format)];
  }
  FullscreenSlot& slot(FullscreenFormat format) { return slots_[static_cast<std::size_t>(format)]; }
  static const char* FormatLabel(FullscreenFormat format);
  FullscreenAd* currentAd(FullscreenFormat format) const;
  void LoadNextFullscreen(FullscreenFormat format);
  /// Asks for a load of the format when it has no ad ready and neither a
  /// load nor a retry is under way: the way back after the retries gave up.
  /// A load unanswered for AD_LOAD_TIMEOUT seconds no longer counts.
  void LoadFullscreenIfIdle(FullscreenFormat format);
  void CreateAndLoadFullscreen(FullscreenFormat format);
  /// Puts a fresh object in the format's place. The replaced one may be on
  /// screen: it keeps its show notices until the next show, but its load
  /// results no longer concern the format.
  template <typename Ad>
  Ad& ReplaceAd(std::unique_ptr<Ad>& current, std::unique_ptr<Ad>& previous, std::unique_ptr<Ad> fresh);
  void WireShowNotices(InterstitialAd& ad);
  void WireShowNotices(RewardedAd& ad);
  void OnFullscreenLoaded(FullscreenFormat format);
  void OnFullscreenLoadFailed(FullscreenFormat format, const std::string& message);
  void RetryFullscreen(FullscreenFormat format);
  void RetryCreateFullscreen(FullscreenFormat format);
  Routine InvokeAfter(float seconds, Callback call);
  /// Silences a replaced ad object and keeps it until the next frame: it may
  /// be replaced from inside one of its own notices.
  void RetireAd(std::unique_ptr<FullscreenAd> ad);

  void OnInterstitialClosed();
  void OnInterstitialDisplayFailed(const std::string& message);
  void OnRewarded(const AdReward& reward);
  void OnRewardedClosed();
  void OnRewardedDisplayFailed(const std::string& message);

  bool TryShowInterstitial(AdProvider provider, std::string_view scene, bool transition,
                           const Callback& closeCallback);
  bool ShowLevelPlayInterstitial(std::string_view scene, bool transition, const Callback& closeCallback);
  void FillInterstitialSlot(bool transition, const Callback& closeCallback);
  void OnAdsFinishSceneSwitch();
  bool TryShowRewarded(AdProvider provider, const Callback& complateCallback, const Callback& closeCallback);
  bool ShowLevelPlayRewarded(const Callback& complateCallback, const Callback& closeCallback);
  /// With `continueOffScreen`, `closeCallback` also runs once no ad is on
  /// screen after the show; the caller makes it run once.
  Routine ShowInterstitialAfter(bool countdown, Callback closeCallback, bool continueOffScreen);
  void ShowAdPanel();

  void CreateLevelPlayBanner(BannerSlot slot);
  void OnBannerLoaded(BannerSlot slot);
  void OnBannerLoadFailed(BannerSlot slot, const std::string& message);
  void UpdateBannerDisplay();
  bool ShowBannerIfReady(BannerSlot slot);
  void HideAllBanners();
  void TrackAdEvent(AdAction action, AdEventType type, std::string_view placement);

  bool _admobInitDone = false;
  bool _levelPlayInitDone = false;
  std::unique_ptr<NativeOverlayAd> admobNativeOverlayAd;
  std::string _levelPlayAppKey;
  std::string _levelPlayBannerAdUnitId;
  std::string _levelPlayInterstitialAdUnitId;
  std::string _levelPlayRewardAdUnitId;
  std::unique_ptr<BannerAd> levelPlayTopBannerAd;
  std::unique_ptr<BannerAd> levelPlayBottomBannerAd;
  std::unique_ptr<RewardedAd> levelPlayRewardedAd;
  bool _LevelPlayTopBannerAdReady = false;     // NOLINT(bugprone-reserved-identifier): the game's own name
  bool _LevelPlayBottomBannerAdReady = false;  // NOLINT(bugprone-reserved-identifier): the game's own name
  std::unique_ptr<InterstitialAd> levelPlayInterstitialAd;
  std::array<FullscreenSlot, 2> slots_;

  /// The interstitial replaced by the last load, kept until the next show:
  /// it may still be on screen, and its close must still reach the caller.
  std::unique_ptr<InterstitialAd> previousInterstitialAd_;
  /// The rewarded object replaced by the last load, kept until the next show
  /// so that a reward it reports after its close still reaches the caller.
  std::unique_ptr<RewardedAd> previousRewardedAd_;
  std::vector<std::unique_ptr<FullscreenAd>> retiredAds_;
  bool interstitialOnScreen_ = false;
  /// The current rewarded show has paid its reward.
  bool rewardPaid_ = false;
  Event<>::Handle sceneSwitchHandler_ = 0;
  Event<>::Handle initSucceededSubscription_ = 0;
  Event<const std::string&>::Handle initFailedSubscription_ = 0;
  Event<Scene&>::Handle sceneLoadedSubscription_ = 0;
};

}  // namespace dogsim
