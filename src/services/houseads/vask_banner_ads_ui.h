#pragma once

#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "services/houseads/ad_data.h"

namespace dogsim {

class Image;
class RectTransform;
class Text;
class Transform;

/// A house-ad banner: the advertised app's icon and name in a strip sized
/// to the canvas. Tapping it opens the link and reports the click; the close
/// button hides it. The template's buttons "OpenButton" and "CloseButton"
/// are wired to OpenAds and CloseAd.
class VaskBannerAdsUI : public Behaviour {
 public:
  // Set by the template.
  Ref<RectTransform> bannerRect;
  Ref<Transform> bannerContent;
  Ref<RectTransform> CanvasRect;
  Ref<Image> IconImage;
  Ref<Text> AppNameText;
  std::string adLink;
  std::string adId;

  void Awake() override;

  void InitAd(const AdData& ad);
  void CloseAd();
  void OpenAds();

  /// The banner's size and content scale for a canvas, when the canvas's
  /// shape calls for them; none keeps the template's.
  struct Sizing {
    Vector2 size;
    float contentScale = 1.0f;
  };
  static std::optional<Sizing> SizingFor(Vector2 canvas, bool portrait);

 private:
  void Resize(bool portrait);
};

}  // namespace dogsim
