/*
 * Shows or hides the banner ads around panels; without an ads manager each call does nothing.
 */
#include "progression/panel_banners.h"

#include "screens/home_screen.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

void PanelBanners::HideOnOpen() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
}

void PanelBanners::ShowAtHomeOnClose() {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads != nullptr && IsHomeScreenShown()) ads->ShowBannerAds(TextAnchor::LowerCenter);
}

void PanelBanners::SwapForMap(bool opening) {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr) return;
  // Shows when opening away from home (true, false) or closing at home (false, true); the two
  // equal pairs hide.
  if (opening != IsHomeScreenShown()) {
    ads->ShowBannerAds(TextAnchor::LowerCenter);
  } else {
    ads->HideBannerAds();
  }
}

}  // namespace dogsim
