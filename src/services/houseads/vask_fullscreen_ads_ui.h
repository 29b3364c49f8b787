#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "services/houseads/ad_data.h"

namespace dogsim {

class Image;
class RectTransform;
class Text;

/// A full-screen house ad: the large picture sized to the canvas, the
/// advertised app's icon and name. Tapping the ad opens its link and
/// reports the click; the close button hides it. The template's buttons
/// "OpenButton" and "CloseButton" are wired to OpenAds and CloseAd.
class VaskFullscreenAdsUI : public Behaviour {
 public:
  // Set by the template.
  Ref<Image> FullscreenAdImage;
  Ref<Image> IconImage;
  Ref<Text> AppNameText;
  std::string adLink;
  std::string adId;
  Ref<RectTransform> CanvasRect;

  void Awake() override;

  void InitAd(const AdData& ad);
  void CloseAd();
  void OpenAds();

  /// Covers a canvas of `canvas` size with a picture of `picture` size,
  /// overflowing on one axis.
  static Vector2 CoverSize(Vector2 canvas, Vector2 picture);
  /// The canvas height, the picture's width in proportion.
  static Vector2 FitToHeightSize(Vector2 canvas, Vector2 picture);

 private:
  enum class Layout { Cover, FitToHeight, Template };

  void ShowPicture(const AdData& ad);
  static Layout LayoutOf(const AdData& ad, bool portrait);
};

}  // namespace dogsim
