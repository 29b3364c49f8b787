/*
 * Converts the device's screen and safe area from pixels to virtual units and sets a container's
 * local position from them. Start stores the safe area for the rest of the game and places the
 * container; the banner calls place it again. Each placement reads the screen afresh and picks
 * portrait or landscape formulas, and only the portrait ones subtract bannerHight.
 */
#include "screens/ui_position.h"

#include "core/player_prefs_key.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/services/device_screen.h"
#include "platform/ui/rect_transform.h"

namespace dogsim {
namespace {

struct ScreenShape {
  float width;
  float height;
  Rect safe;
  // A square screen counts as portrait.
  bool landscape() const { return height < width; }
};

ScreenShape screenShape() {
  Engine& engine = Engine::current();
  Vector2 size = engine.screenSize();
  Rect safe{0.0f, 0.0f, size.x, size.y};
  // Without a DeviceScreen module the whole screen is the safe area, so all insets are zero.
  if (const auto* screen = engine.findModule<DeviceScreen>()) safe = screen->safeArea();
  return {size.x, size.y, safe};
}

// The virtual size of the long side when the short side is `shortSide` units.
float longSide(float shortSide, float longPixels, float shortPixels) {
  // On a 1920 by 960 screen with a short side of 480 units, one unit is 2 pixels and the long side
  // is 960 units.
  return longPixels / (shortPixels / shortSide);
}

}  // namespace

void UIPosition::Start() {
  ScreenShape screen = screenShape();
  // The formulas divide by both sizes, so placement waits for a real screen.
  if (screen.width <= 0.0f || screen.height <= 0.0f) {
    Log::warning("UIPosition: the screen has no size yet; '" + gameObject().name() + "' stays where it is");
    return;
  }
  PlayerPrefsKey::SafeArea = screen.safe;
  if (bannerAdapt) Log::info("-----------bannerHight = " + shortestDecimal(bannerHight));
  PlaceContainer();
}

// Uses bannerHight as it stands, so the height must be set before this call, and set again after
// OnBannerHide has zeroed it.
void UIPosition::OnBannerShow() {
  Log::info("-------OnBannerShow-----");
  PlaceContainer();
}

void UIPosition::OnBannerHide() {
  bannerHight = 0.0f;
  Log::info("-------OnBannerHide-----");
  PlaceContainer();
}

void UIPosition::PlaceContainer() {
  if (CurrentUIType == UIType::TransformContainer) {
    PlaceTransformContainer();
  } else {
    PlaceRectContainer();
  }
}

float UIPosition::PortraitTop() const {
  ScreenShape screen = screenShape();
  float k = longSide(UIWidth, screen.height, screen.width);
  // Half the height less the inset, all of which is taken off the top. At 960 by 1920 pixels with
  // a safe height of 1800, k is 960 and the inset 60 units, giving 480 - 60 = 420; a 50-unit
  // banner lowers that to 370.
  return 0.5f * (k - 2.0f * k * (screen.height - screen.safe.height) / screen.height) + Offset.y -
         bannerHight;
}

void UIPosition::PlaceTransformContainer() {
  Transform* container = ContainerTransform.get();
  if (container == nullptr) return;
  ScreenShape screen = screenShape();
  if (!screen.landscape()) {
    container->setLocalPosition({Offset.x, PortraitTop(), Offset.z});
    return;
  }
  float k = longSide(UIWidth, screen.width, screen.height);
  // The left screen edge, -k/2, moved inward by the inset: with k at 960 and an inset of 60 units,
  // x is -420 plus the offset.
  float x = k * (screen.width - screen.safe.width) / screen.width - 0.5f * k + Offset.x;
  container->setLocalPosition({x, Offset.y, Offset.z});
}

void UIPosition::PlaceRectContainer() {
  RectTransform* container = ContainerRect.get();
  if (container == nullptr) return;
  // A move of the local position is taken relative to the last laid-out one,
  // so the layout must be current before the move (a screen's first Start
  // can come before its first layout pass).
  container->rect();
  Vector3 position;
  if (screenShape().landscape()) {
    position = LandscapeRectPosition(*container);
    SetVec = position;
  } else {
    position = PortraitRectPosition(*container);
  }
  container->transform().setLocalPosition(position);
}

Vector3 UIPosition::LandscapeRectPosition(const RectTransform& rect) const {
  ScreenShape screen = screenShape();
  float k = longSide(UIWidth, screen.width, screen.height);
  float u = k * (screen.width - screen.safe.width) / screen.width;
  Vector2 min = rect.anchorMin();
  Vector2 max = rect.anchorMax();
  float x = 0.0f;
  // Anchors are matched exactly; any value but 0, 0.5 or 1 leaves x at 0, without the offset. With
  // k at 960, u at 60 and no offset, the three cases give -420, 60 and 420.
  if (min.x == 0.0f) {
    x = u + Offset.x - 0.5f * k;
  } else if (min.x == 0.5f) {
    x = u + Offset.x;
  } else if (min.x == 1.0f) {
    x = 0.5f * k + Offset.x - u;
  }
  float y = 0.0f;
  // In landscape UIWidth spans the height, so the bottom edge is at -240 for a width of 480. A
  // rectangle stretched from 0 to 1 is placed like a centred one.
  if (min.y == 0.0f && max.y == 0.0f) {
    y = Offset.y - 0.5f * UIWidth;
  } else if ((min.y == 0.0f && max.y == 1.0f) || min.y == 0.5f) {
    y = Offset.y;
  } else if (min.y == 1.0f) {
    y = 0.5f * UIWidth + Offset.y;
  }
  return {x, y, Offset.z};
}

// Only the horizontal anchor matters here; the height comes from PortraitTop whatever the vertical
// anchors are.
Vector3 UIPosition::PortraitRectPosition(const RectTransform& rect) const {
  float minX = rect.anchorMin().x;
  float x = 0.0f;
  if (minX == 0.0f) {
    x = Offset.x - 0.5f * UIWidth;
  } else if (minX == 0.5f) {
    x = Offset.x;
  } else if (minX == 1.0f) {
    x = 0.5f * UIWidth + Offset.x;
  }
  return {x, PortraitTop(), Offset.z};
}

}  // namespace dogsim
