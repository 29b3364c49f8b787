/*
 * Fills a full-screen ad from one ad record and sizes its large picture. InitAd must find the
 * canvas before it calls ShowPicture, which measures it. ShowPicture asks LayoutOf for a rule and
 * applies CoverSize or FitToHeightSize, while OpenAds later uses the stored link and id.
 */
#include "services/houseads/vask_fullscreen_ads_ui.h"

#include "platform/engine/game_object.h"
#include "platform/services/analytics_vocabulary.h"
#include "platform/services/url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/analytics/analytics_manager.h"
#include "services/houseads/house_ad_view_kit.h"
#include "services/houseads/vask_ad_manager.h"
#include "services/houseads/vask_ad_ui_manager.h"

namespace dogsim {

void VaskFullscreenAdsUI::Awake() { HouseAdViewKit::WireOpenAndClose(*this); }

void VaskFullscreenAdsUI::InitAd(const AdData& ad) {
  CanvasRect = HouseAdViewKit::EnclosingCanvasRect(gameObject());
  ShowPicture(ad);
  HouseAdViewKit::ShowPicture(IconImage, ad.iconTexture);
  HouseAdViewKit::ShowText(AppNameText, ad.app_name);
  adLink = ad.link_url;
  adId = std::to_string(ad.id);
}

void VaskFullscreenAdsUI::ShowPicture(const AdData& ad) {
  Image* image = FullscreenAdImage.get();
  // Without a usable large picture the image stays as it was; InitAd still fills in the icon, name
  // and link.
  if (image == nullptr || !ad.imageTexture || ad.imageTexture->empty()) return;
  HouseAdViewKit::ShowPicture(FullscreenAdImage, ad.imageTexture);
  RectTransform* canvas = CanvasRect.get();
  const Layout layout = LayoutOf(ad, HouseAdViewKit::IsPortrait());
  // The picture has already been set here, so an ad without a canvas still shows it, unresized.
  if (canvas == nullptr || layout == Layout::Template) return;
  const Vector2 canvasSize = canvas->rect().size();
  const Vector2 pictureSize{static_cast<float>(ad.imageTexture->width),
                            static_cast<float>(ad.imageTexture->height)};
  HouseAdViewKit::PlaceCentred(RectTransform::of(image->gameObject()),
                               layout == Layout::Cover ? CoverSize(canvasSize, pictureSize)
                                                       : FitToHeightSize(canvasSize, pictureSize));
}

// An ad with an image_url covers in portrait and fits to height in landscape; without one,
// portrait keeps the template's layout and landscape covers.
VaskFullscreenAdsUI::Layout VaskFullscreenAdsUI::LayoutOf(const AdData& ad, bool portrait) {
  if (!ad.image_url.empty()) return portrait ? Layout::Cover : Layout::FitToHeight;
  return portrait ? Layout::Template : Layout::Cover;
}

Vector2 VaskFullscreenAdsUI::CoverSize(Vector2 canvas, Vector2 picture) {
  const float ratio = picture.y / picture.x;
  // A picture relatively taller than the canvas is matched by width, any other by height: a square
  // picture on 1080 by 1920 becomes 1920 by 1920, 840 too wide.
  if (canvas.y / canvas.x <= ratio) return {canvas.x, ratio * canvas.x};
  return {canvas.y / ratio, canvas.y};
}

Vector2 VaskFullscreenAdsUI::FitToHeightSize(Vector2 canvas, Vector2 picture) {
  // A picture of 800 by 600 on a canvas 1080 high becomes 1440 by 1080.
  return {canvas.y * picture.x / picture.y, canvas.y};
}

void VaskFullscreenAdsUI::OpenAds() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventAds(AdAction::Clicked, AdEventType::Interstitial, "Vask", "");
  }
  if (VaskAdManager* client = VaskAdManager::Instance.get()) client->SendAdClick(adId);
  UrlOpener::OpenURL(adLink);
}

void VaskFullscreenAdsUI::CloseAd() {
  // Hiding is left to the manager; without one this does nothing.
  if (VaskAdUIManager* manager = VaskAdUIManager::Instance.get()) manager->HideFullscreenAd();
}

}  // namespace dogsim
