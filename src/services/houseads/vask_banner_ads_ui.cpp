/*
 * Fills a banner from one ad record and fits it to the canvas. InitAd finds the canvas first,
 * because Resize measures it at the end, and keeps the link and id that OpenAds uses later.
 * CloseAd just deactivates the banner's object.
 */
#include "services/houseads/vask_banner_ads_ui.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/url_opener.h"
#include "platform/ui/rect_transform.h"
#include "services/houseads/house_ad_view_kit.h"
#include "services/houseads/vask_ad_manager.h"

namespace dogsim {
namespace {

// Shapes (height over width) below which the banner is sized to the canvas.
constexpr float kPortraitShapeLimit = 1.777f;
constexpr float kLandscapeShapeLimit = 0.526f;

}  // namespace

void VaskBannerAdsUI::Awake() { HouseAdViewKit::WireOpenAndClose(*this); }

void VaskBannerAdsUI::InitAd(const AdData& ad) {
  CanvasRect = HouseAdViewKit::EnclosingCanvasRect(gameObject());
  HouseAdViewKit::ShowPicture(IconImage, ad.iconTexture);
  HouseAdViewKit::ShowText(AppNameText, ad.app_name);
  adLink = ad.link_url;
  adId = std::to_string(ad.id);
  Resize(HouseAdViewKit::IsPortrait());
}

// Gives a sizing only when height over width is below the limit for the orientation. A portrait
// canvas of 1536 by 2048 has shape 1.33, so the height is 180.2 and the scale 0.90; 1080 by 1920
// has 1.778 and gets none.
std::optional<VaskBannerAdsUI::Sizing> VaskBannerAdsUI::SizingFor(Vector2 canvas, bool portrait) {
  const float shape = canvas.y / canvas.x;
  if (portrait && shape < kPortraitShapeLimit) {
    const float height = canvas.y * 0.088f;
    return Sizing{{canvas.x, height}, height / 200.0f};
  }
  if (!portrait && shape < kLandscapeShapeLimit) {
    const float height = canvas.y * 0.126f;
    // The landscape width is 480 whatever the canvas; a canvas 1080 high gives height 136.1 and
    // scale 1.51.
    return Sizing{{480.0f, height}, height / 90.0f};
  }
  return std::nullopt;
}

void VaskBannerAdsUI::Resize(bool portrait) {
  RectTransform* canvas = CanvasRect.get();
  if (canvas == nullptr) return;
  std::optional<Sizing> sizing = SizingFor(canvas->rect().size(), portrait);
  if (!sizing) return;
  if (RectTransform* banner = bannerRect.get()) banner->setSizeWithCurrentAnchors(sizing->size);
  if (Transform* content = bannerContent.get()) {
    content->setLocalScale({sizing->contentScale, sizing->contentScale, sizing->contentScale});
  }
}

void VaskBannerAdsUI::OpenAds() {
  // Without a manager the click goes unreported, but the link is still opened.
  if (VaskAdManager* client = VaskAdManager::Instance.get()) client->SendAdClick(adId);
  UrlOpener::OpenURL(adLink);
}

void VaskBannerAdsUI::CloseAd() { gameObject().setActive(false); }

}  // namespace dogsim
