#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/ui_types.h"
#include "services/houseads/ad_data.h"

namespace dogsim {

class Button;
class Transform;
class VaskBannerAdsUI;
class VaskFullscreenAdsUI;

/// The house-ad views' manager, alive for the whole run: it starts the
/// house-ad client, builds one hidden view per kind from a template chosen
/// by the screen's orientation and the record's pictures, and shows or
/// hides a view on request. Its show buttons appear once a view of their
/// kind is ready and are wired to the show operations here.
class VaskAdUIManager : public Behaviour {
 public:
  static Ref<VaskAdUIManager> Instance;

  // Set by the scene.
  Ref<Transform> parentCanvas;
  Ref<Button> ShowFullAdsBtn;
  Ref<Button> ShowBannerUpperAdsBtn;
  Ref<Button> ShowBannerLowerAdsBtn;

  Event<> FullscreenAdClosed;
  Ref<VaskFullscreenAdsUI> PreviousFullscreenAd;
  Ref<VaskBannerAdsUI> PreviousBannerAd;
  Ref<VaskFullscreenAdsUI> currentFullscreenAd;
  Ref<VaskBannerAdsUI> currentBannerView;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowFullscreenAd();
  void HideFullscreenAd();
  bool IsFullscreenLoad() const;
  void ShowUpperBanner();
  void ShowLowerBanner();
  void ShowBannerAd(TextAnchor anchor);
  bool IsBannerLoad() const;
  void HideBannerAd();

  /// The template for a full-screen record; empty when it has no picture.
  static std::string FullscreenTemplatePath(const AdData& ad, bool portrait);
  static std::string BannerTemplatePath(bool portrait);

 private:
  void OnFullscreenAdInit();
  void OnBannerAdInit();
  void WireShowButtons();
  /// Makes a hidden copy of the template under the parent canvas the kind's
  /// current view, filled with the record; false (logged) when the template
  /// is missing, which leaves the earlier view current.
  template <typename View>
  bool installView(const std::string& templatePath, const AdData& ad, Ref<View>& current, Ref<View>& previous,
                   const char* missingWarning);

  Event<>::Handle fullscreenSubscription_ = 0;
  Event<>::Handle bannerSubscription_ = 0;
};

}  // namespace dogsim
