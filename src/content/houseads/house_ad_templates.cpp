/*
 * Registers builders for the house-ad views by template name; each builder fills the root object
 * it is given. The three fullscreen templates share buildFullscreen and differ by a shape value,
 * and the two banners share buildBanner and differ by size. A builder adds the view component to
 * the root and points its fields at the image and text slots, which start without an app's icon or
 * name.
 */
#include "content/houseads/house_ad_templates.h"

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/houseads/vask_banner_ads_ui.h"
#include "services/houseads/vask_fullscreen_ads_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.9f};
constexpr Color kPicturePlaceholder = Color::hex(0x37474F);
constexpr Color kBannerFace = Color::hex(0xFFFFFF);
constexpr Color kBannerText = Color::hex(0x2B211C);

// Landscape and Portrait differ in the width of the info card. PortraitHalfPicture has the narrow
// card too, but confines the picture to the upper part and lifts the card higher.
enum class FullscreenShape { Landscape, Portrait, PortraitHalfPicture };

// The anchors are fractions of the parent, counted from its lower left corner: (0, 0.42) to (1, 1)
// covers the full width and the upper 58 percent.
void stretchBetween(GameObject& object, Vector2 anchorMin, Vector2 anchorMax) {
  RectTransform& rect = RectTransform::of(object);
  rect.setAnchors(anchorMin, anchorMax);
  rect.stretch();
}

Button& closeButton(Transform& parent, const Place& place, int textSize) {
  return TextButton(parent, "CloseButton", "X", place, kSecondary, kText, textSize);
}

/// Where the app's icon goes: a faint square until the record's icon arrives.
Image& iconSlot(Transform& parent, const Place& place) {
  Image& image = Fill(Node(parent, "AppIcon", place), Color::hex(0x90A4AE, 0.5f), false);
  // The slot is square, so without this an icon of another shape would be distorted.
  image.setPreserveAspect(true);
  return image;
}

/// The small "Ad" badge that marks a house ad as an advertisement.
void adBadge(Transform& parent, const Place& place, int textSize) {
  GameObject& badge = Node(parent, "AdBadge", place);
  // With raycasts off, the badge's card does not catch presses meant for what lies behind it.
  Card(badge, kPrimary).setRaycastTarget(false);
  Label(badge.transform(), "Label", "Ad", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, place.size}, textSize,
        kPrimaryText);
}

/// The picture the ad is about, pressable as a whole.
Image& picture(GameObject& root, FullscreenShape shape) {
  GameObject& object =
      Node(root.transform(), "OpenButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1920.0f, 1080.0f}});
  // Replaces the fixed 1920 by 1080 placement with one that follows the root's size. The other two
  // shapes keep the fixed size around the centre.
  if (shape == FullscreenShape::PortraitHalfPicture) stretchBetween(object, {0.0f, 0.42f}, {1.0f, 1.0f});
  Image& image = Fill(object, kPicturePlaceholder);
  object.addComponent<Button>();
  return image;
}

/// The advertised app's icon and name on a card at the bottom.
void infoCard(GameObject& root, FullscreenShape shape, VaskFullscreenAdsUI& view) {
  const bool portrait = shape != FullscreenShape::Landscape;
  const Vector2 size = portrait ? Vector2{560.0f, 150.0f} : Vector2{760.0f, 150.0f};
  // The half picture leaves the lower 42 percent of the view free, so the card can stand higher
  // there. The other shapes keep it near the bottom edge, over the picture.
  const float lift = shape == FullscreenShape::PortraitHalfPicture ? 260.0f : kMargin + 90.0f;
  GameObject& card = Node(root.transform(), "InfoCard", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, lift}, size});
  Card(card, kPanel).setRaycastTarget(false);
  Image& icon = iconSlot(card.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {110.0f, 110.0f}});
  // The name starts at 24 + 110 + 24 = 158, past the icon and a gap, and taking 182 off the card's
  // width leaves 24 free at the right. That gives 578 on the wide card and 378 on the narrow one.
  Text& name = Label(card.transform(), "AppName", "",
                     {{0.0f, 0.5f}, {0.0f, 0.5f}, {158.0f, 0.0f}, {size.x - 182.0f, 110.0f}}, kHeadingSize,
                     kText, TextAnchor::MiddleLeft);
  view.IconImage = &icon;
  view.AppNameText = &name;
}

void buildFullscreen(GameObject& root, FullscreenShape shape) {
  RectTransform::of(root).stretch();
  Fill(root, kBackdrop);
  auto* view = root.addComponent<VaskFullscreenAdsUI>();
  view->FullscreenAdImage = &picture(root, shape);
  infoCard(root, shape, *view);
  // The badge takes the top left corner because the close button has the top right.
  adBadge(root.transform(), {{0.0f, 1.0f}, {0.0f, 1.0f}, {kMargin, -kMargin}, {96.0f, 56.0f}}, kCaptionSize);
  closeButton(root.transform(),
              {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin}, {kTouchTarget, kTouchTarget}}, kHeadingSize);
}

/// A strip of `size` whose content is laid out for that size and scaled
/// with the strip; the whole strip opens the ad.
void buildBanner(GameObject& root, Vector2 size) {
  RectTransform& rect = RectTransform::of(root);
  // Anchor and pivot both sit at the middle of the bottom edge, so a change of size grows the
  // strip upwards and evenly to both sides.
  rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.setPivot({0.5f, 0.0f});
  rect.setSizeDelta(size);
  Card(root, kBannerFace).setRaycastTarget(false);
  auto* view = root.addComponent<VaskBannerAdsUI>();
  view->bannerRect = &rect;
  GameObject& open = FullScreen(root.transform(), "OpenButton");
  // Invisible, but it gives the button an area to be pressed on across the whole strip.
  Fill(open, Color::clear());
  open.addComponent<Button>();
  GameObject& content = Node(root.transform(), "Content", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, size});
  view->bannerContent = &content.transform();
  // The measures below are written for a strip 90 high and multiplied by this. At 90 it is 1 and
  // the name's text size is 30; at 200 it is about 2.22, and the text size is cut from 66.67 to
  // 66.
  const float unit = size.y / 90.0f;
  view->IconImage = &iconSlot(
      content.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f * unit, 0.0f}, {68.0f * unit, 68.0f * unit}});
  view->AppNameText =
      &Label(content.transform(), "AppName", "",
             {{0.0f, 0.5f}, {0.0f, 0.5f}, {92.0f * unit, 0.0f}, {size.x - 170.0f * unit, 60.0f * unit}},
             static_cast<int>(30.0f * unit), kBannerText, TextAnchor::MiddleLeft);
  // On the 480 wide strip the badge ends at 480 - 64 = 416, short of the close button, which
  // starts at 480 - 6 - 48 = 426.
  adBadge(content.transform(),
          {{1.0f, 0.5f}, {1.0f, 0.5f}, {-64.0f * unit, 0.0f}, {48.0f * unit, 30.0f * unit}}, kCaptionSize);
  // A child of the strip and not of Content, so scaling Content leaves the button at 48 by 48.
  closeButton(root.transform(), {{1.0f, 1.0f}, {1.0f, 1.0f}, {-6.0f, -6.0f}, {48.0f, 48.0f}}, kCaptionSize);
}

}  // namespace

// Nothing is built at this point; the lambdas capture nothing and work on whatever root they are
// called with. The names are lookup keys, so they have to match what the views are requested by.
void registerHouseAdTemplates(Resources& resources) {
  resources.registerTemplate("FullscreenAdPrefab-H",
                             [](GameObject& root) { buildFullscreen(root, FullscreenShape::Landscape); });
  resources.registerTemplate("FullscreenAdPrefab-V",
                             [](GameObject& root) { buildFullscreen(root, FullscreenShape::Portrait); });
  resources.registerTemplate("FullhalfscreenAdPrefab", [](GameObject& root) {
    buildFullscreen(root, FullscreenShape::PortraitHalfPicture);
  });
  // The view sizes itself for the canvas from these template sizes.
  resources.registerTemplate("BannerAdPrefab-H", [](GameObject& root) {
    buildBanner(root, {480.0f, 90.0f});
  });
  resources.registerTemplate("BannerAdPrefab-V", [](GameObject& root) {
    buildBanner(root, {1080.0f, 200.0f});
  });
}

}  // namespace dogsim
