#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/texture.h"
#include "platform/engine/vector2.h"

namespace dogsim {

class GameObject;
class Image;
class RectTransform;
class Text;

/// What the house-ad views and their manager share: the screen's
/// orientation by the views' rule, the canvas around a view, pictures and
/// texts into controls, template buttons.
class HouseAdViewKit {
 public:
  /// Portrait when the screen is narrower than tall; a square is landscape.
  static bool IsPortrait();
  /// The rectangle of the canvas that encloses `object`; empty without one.
  static Ref<RectTransform> EnclosingCanvasRect(GameObject& object);
  /// Shows the whole picture in the image, when both exist.
  static void ShowPicture(const Ref<Image>& image, const std::shared_ptr<Texture2D>& picture);
  static void ShowText(const Ref<Text>& text, const std::string& value);
  /// Wires the view template's "OpenButton" to OpenAds and "CloseButton" to CloseAd.
  template <typename View>
  static void WireOpenAndClose(View& view);
  /// Centres the rectangle's anchors and pivot, puts it at (0, 0) and sizes it.
  static void PlaceCentred(RectTransform& rect, Vector2 size);

 private:
  /// Runs `call` when the button named `buttonName` under `root` is clicked.
  static void WireButton(GameObject& root, const char* buttonName, std::function<void()> call);
};

template <typename View>
void HouseAdViewKit::WireOpenAndClose(View& view) {
  Ref<View> self = &view;
  WireButton(view.gameObject(), "OpenButton", [self] {
    if (View* v = self.get()) v->OpenAds();
  });
  WireButton(view.gameObject(), "CloseButton", [self] {
    if (View* v = self.get()) v->CloseAd();
  });
}

}  // namespace dogsim
