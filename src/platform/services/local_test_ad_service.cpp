#include "platform/services/local_test_ad_service.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/local_test_ad_layout.h"
#include "platform/ui/button.h"

namespace dogsim {
namespace {

using Failure = LocalTestAdSettings::Failure;

/// Loading as the test service does it: an answer after the load delay,
/// filled by chance unless loads are set to fail.
template <typename Ad>
void loadAfterDelay(LocalTestAdService& service, Ad& ad, std::function<void(bool filled)> answer) {
  service.after(service.settings().loadDelaySeconds, ad.lifetime(),
                [&service, &ad, answer = std::move(answer)] {
                  bool filled = service.settings().failure != Failure::Load && service.rollFill();
                  answer(filled);
                  service.notify(ad.lifetime(), [&ad, filled] {
                    if (filled) {
                      ad.loaded.raise();
                    } else {
                      ad.loadFailed.raise("No fill");
                    }
                  });
                });
}

template <typename Base>
class LocalFullscreenAd final : public Base {
 public:
  LocalFullscreenAd(LocalTestAdService& service, std::string_view adUnitId)
      : Base(std::string(adUnitId)), service_(service) {}
  ~LocalFullscreenAd() override { Object::Destroy(view_ ? &view_->gameObject() : nullptr); }

  void load() override {
    if (loading_ || !service_.initialized()) return;
    loading_ = true;
    loadAfterDelay(service_, *this, [this](bool filled) {
      loading_ = false;
      ready_ = filled;
    });
  }
  bool isReady() const override { return ready_; }
  void show() override {
    if (!ready_ || service_.settings().failure == Failure::Display) {
      const char* reason = ready_ ? "Test display failure" : "Ad not ready";
      ready_ = false;
      service_.notify(this->lifetime(), [this, reason] { this->displayFailed.raise(reason); });
      return;
    }
    ready_ = false;
    openView();
  }

 private:
  static constexpr bool kRewarded = std::is_same_v<Base, RewardedAd>;

  void openView() {
    const LocalTestAdSettings& s = service_.settings();
    LocalTestAdView* view = buildTestFullscreenAd(
        kRewarded ? LocalTestAdView::Kind::Rewarded : LocalTestAdView::Kind::Interstitial,
        kRewarded ? s.rewardedWatchSeconds : s.interstitialLockSeconds);
    view_ = view;
    // The view may outlive this object by a frame: it reaches the object
    // only through guarded notices.
    LocalTestAdService* service = &service_;
    auto guard = this->lifetime();
    view->onClosed = [service, guard, this] { service->notify(guard, [this] { this->closed.raise(); }); };
    view->onClicked = [service, guard, this] { service->notify(guard, [this] { this->clicked.raise(); }); };
    if constexpr (kRewarded) {
      view->onRewarded = [service, guard, this] {
        service->notify(guard, [this] {
          this->rewarded.raise(AdReward{LocalTestAdService::kRewardName, LocalTestAdService::kRewardAmount});
        });
      };
    }
  }

  LocalTestAdService& service_;
  Ref<LocalTestAdView> view_;
  bool loading_ = false;
  bool ready_ = false;
};

class LocalBannerAd final : public BannerAd {
 public:
  LocalBannerAd(LocalTestAdService& service, std::string_view adUnitId, const BannerConfig& config)
      : BannerAd(std::string(adUnitId), config), service_(service) {}
  ~LocalBannerAd() override { Object::Destroy(strip_.get()); }

  void load() override {
    if (destroyed_ || !service_.initialized()) return;
    loadAfterDelay(service_, *this, [this](bool filled) {
      loaded_ = filled;
      if (filled && config().displayOnLoad) show();
    });
  }
  void show() override {
    if (destroyed_ || !loaded_) return;
    if (!strip_) {
      strip_ = buildTestBannerStrip(config().position);
      if (auto* button = strip_->getComponentInChildren<Button>(true)) {
        LocalTestAdService* service = &service_;
        button->onClick().add(
            [service, guard = lifetime(), this] { service->notify(guard, [this] { clicked.raise(); }); });
      }
    }
    strip_->setActive(true);
  }
  void hide() override {
    if (GameObject* strip = strip_.get()) strip->setActive(false);
  }
  void destroy() override {
    destroyed_ = true;
    Object::Destroy(strip_.get());
  }

 private:
  LocalTestAdService& service_;
  Ref<GameObject> strip_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace

LocalTestAdService::LocalTestAdService(LocalTestAdSettings settings, std::uint32_t seed)
    : settings_(settings), random_(seed) {}

void LocalTestAdService::initialize(std::string_view appKey, std::string_view userId) {
  bool fails = settings_.failure == Failure::Init || appKey.empty();
  std::string message = appKey.empty() ? "Missing app key" : "Test initialisation failure";
  Log::info("Test ads: initialising for user '" + std::string(userId) + "'");
  after(settings_.initDelaySeconds, lifetime_, [this, fails, message] {
    initialized_ = !fails;
    if (fails) {
      reportInitFailed(message);
    } else {
      reportInitSucceeded();
    }
  });
}

std::unique_ptr<BannerAd> LocalTestAdService::createBanner(std::string_view adUnitId,
                                                           const BannerConfig& config) {
  return std::make_unique<LocalBannerAd>(*this, adUnitId, config);
}

std::unique_ptr<InterstitialAd> LocalTestAdService::createInterstitial(std::string_view adUnitId) {
  return std::make_unique<LocalFullscreenAd<InterstitialAd>>(*this, adUnitId);
}

std::unique_ptr<RewardedAd> LocalTestAdService::createRewarded(std::string_view adUnitId) {
  return std::make_unique<LocalFullscreenAd<RewardedAd>>(*this, adUnitId);
}

void LocalTestAdService::frameBegin() {
  runDueTimers();
  AdMediationService::frameBegin();
}

void LocalTestAdService::after(float seconds, std::weak_ptr<const void> guard, std::function<void()> call) {
  timers_.push_back({Time::time() + seconds, std::move(guard), std::move(call)});
}

void LocalTestAdService::notify(std::weak_ptr<const void> guard, std::function<void()> notice) {
  notices().post(std::move(guard), std::move(notice));
}

bool LocalTestAdService::rollFill() {
  if (settings_.fillRate >= 1.0f) return true;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
}

void LocalTestAdService::runDueTimers() {
  double now = Time::time();
  std::vector<Timer> due;
  std::erase_if(timers_, [&](Timer& timer) {
    if (timer.guard.expired()) return true;
    if (timer.due > now) return false;
    due.push_back(std::move(timer));
    return true;
  });
  for (Timer& timer : due) {
    if (!timer.guard.expired()) timer.call();
  }
}

}  // namespace dogsim
