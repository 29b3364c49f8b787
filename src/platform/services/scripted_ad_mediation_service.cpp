#include "platform/services/scripted_ad_mediation_service.h"

namespace dogsim {
namespace {

template <typename Base>
class ScriptedFullscreenObject final : public Base {
 public:
  ScriptedFullscreenObject(std::string_view adUnitId, std::shared_ptr<ScriptedFullscreenAd> control)
      : Base(std::string(adUnitId)), control_(std::move(control)) {
    RewardedAd* asRewarded = nullptr;
    if constexpr (std::is_same_v<Base, RewardedAd>) asRewarded = this;
    control_->attach(this, asRewarded);
  }
  ~ScriptedFullscreenObject() override { control_->detach(); }

  void load() override { control_->onLoad(); }
  bool isReady() const override { return control_->ready(); }
  void show() override { control_->onShow(); }

 private:
  std::shared_ptr<ScriptedFullscreenAd> control_;
};

class ScriptedBannerObject final : public BannerAd {
 public:
  ScriptedBannerObject(std::string_view adUnitId, const BannerConfig& config,
                       std::shared_ptr<ScriptedBannerAd> control)
      : BannerAd(std::string(adUnitId), config), control_(std::move(control)) {
    control_->attach(this);
  }
  ~ScriptedBannerObject() override { control_->detach(); }

  void load() override { control_->onLoad(); }
  void show() override { control_->onShow(); }
  void hide() override { control_->onHide(); }
  void destroy() override { control_->onDestroy(); }

 private:
  std::shared_ptr<ScriptedBannerAd> control_;
};

}  // namespace

void ScriptedAdMediationService::initialize(std::string_view appKey, std::string_view userId) {
  initializeCalls_.push_back({std::string(appKey), std::string(userId)});
}

std::unique_ptr<BannerAd> ScriptedAdMediationService::createBanner(std::string_view adUnitId,
                                                                   const BannerConfig& config) {
  auto control = std::make_shared<ScriptedBannerAd>(std::string(adUnitId), config, notices());
  banners_.push_back(control);
  return std::make_unique<ScriptedBannerObject>(adUnitId, config, control);
}

std::unique_ptr<InterstitialAd> ScriptedAdMediationService::createInterstitial(std::string_view adUnitId) {
  auto control = std::make_shared<ScriptedFullscreenAd>(std::string(adUnitId), notices());
  interstitials_.push_back(control);
  return std::make_unique<ScriptedFullscreenObject<InterstitialAd>>(adUnitId, control);
}

std::unique_ptr<RewardedAd> ScriptedAdMediationService::createRewarded(std::string_view adUnitId) {
  auto control = std::make_shared<ScriptedFullscreenAd>(std::string(adUnitId), notices());
  rewardeds_.push_back(control);
  return std::make_unique<ScriptedFullscreenObject<RewardedAd>>(adUnitId, control);
}

ScriptedFullscreenAd* ScriptedAdMediationService::lastInterstitial() const {
  return interstitials_.empty() ? nullptr : interstitials_.back().get();
}

ScriptedFullscreenAd* ScriptedAdMediationService::lastRewarded() const {
  return rewardeds_.empty() ? nullptr : rewardeds_.back().get();
}

ScriptedBannerAd* ScriptedAdMediationService::banner(BannerPosition position) const {
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    if ((*it)->config().position == position) return it->get();
  }
  return nullptr;
}

}  // namespace dogsim
