#include <cmath>
#include <memory>
#include <numbers>

#include "content/art/icon_painter.h"
#include "content/packages/package_templates.h"
#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/navigation_marker.h"

namespace dogsim::package_templates {
namespace {

using namespace care_ui;
using P = IconPainter;

constexpr const char* kPinSprite = "World/NavMarker/Pin";
constexpr const char* kPointerSprite = "World/NavMarker/Pointer";
constexpr Color kMarkerColor = kPrimary;

/// A five-pointed star, point up: a triangle from the centre to each point
/// and each notch beside it.
P::Shape Star(Vector2 centre, float outer, float inner) {
  auto corner = [centre](float radius, int step) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(step) / 5.0f;
    return Vector2{centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
  };
  P::Shape star = P::Circle(centre, inner);
  for (int point = 0; point < 10; point += 2) {
    star = P::Union(star, P::Triangle(centre, corner(inner, point - 1), corner(outer, point)));
    star = P::Union(star, P::Triangle(centre, corner(outer, point), corner(inner, point + 1)));
  }
  return star;
}

/// A round badge with a star: the place to go.
IconPainter Pin() {
  IconPainter p(96);
  p.fill(P::Circle({0.5f, 0.5f}, 0.46f), Color::hex(0x2B211C, 0.85f));
  p.fill(P::Circle({0.5f, 0.5f}, 0.38f), kMarkerColor);
  p.fill(Star({0.5f, 0.53f}, 0.27f, 0.11f), Color::white());
  return p;
}

/// The dot beside the badge on the side where the target lies.
IconPainter Pointer() {
  IconPainter p(48);
  p.fill(P::Circle({0.5f, 0.5f}, 0.46f), Color::hex(0x2B211C, 0.85f));
  p.fill(P::Circle({0.5f, 0.5f}, 0.34f), kMarkerColor);
  return p;
}

/// The picture at `path`, painted on the first marker made in a run.
void PaintOnce(const char* path, IconPainter (*paint)()) {
  Resources& resources = Resources::current();
  if (resources.find<Sprite>(path)) return;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = paint().finish(path);
  resources.add<Sprite>(path, sprite);
}

Image& Picture(Transform& parent, const char* name, const char* sprite, const Place& place) {
  Image& image = Icon(parent, name, sprite, place);
  image.setRaycastTarget(false);
  return image;
}

}  // namespace

void buildNavMarker(GameObject& root) {
  // Under the HUD, so the HUD's buttons stay on top of a marker at the edge.
  root.addComponent<Canvas>()->setSortingOrder(-1);
  root.addComponent<CanvasScaler>();
  auto* navigation = root.addComponent<NavigationMarker>();
  PaintOnce(kPinSprite, Pin);
  PaintOnce(kPointerSprite, Pointer);
  GameObject& marker = Node(root.transform(), "Marker", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {150, 150}});
  Transform& m = marker.transform();
  Picture(m, "Pin", kPinSprite, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22}, {84, 84}});
  GameObject& pill = Node(m, "DistancePill", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -42}, {140, 40}});
  Card(pill, Color::hex(0x2B211C, 0.85f)).setRaycastTarget(false);
  navigation->distanceText =
      &Label(pill.transform(), "Distance", "", TopLeft(0, 0, 140, 40), kCaptionSize, kText);
  navigation->distanceText->setRaycastTarget(false);
  navigation->pointer =
      &Picture(m, "Pointer", kPointerSprite, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36}}).rectTransform();
  navigation->marker = &RectTransform::of(marker);
}

}  // namespace dogsim::package_templates
