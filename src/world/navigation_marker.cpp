/*
 * Keeps a screen marker on a world target. Each LateUpdate hides the marker if target, camera or
 * marker element is missing; otherwise it projects the target, holds the point inside an inset box
 * and refreshes the distance label. place settles onScreen_ before placePointer reads it to show
 * or hide the arrow, so that order must hold.
 */
#include "world/navigation_marker.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dogsim {
namespace {

/// From `centre` along `direction` to the border of the box [lo, hi].
Vector2 toBorder(Vector2 centre, Vector2 direction, Vector2 lo, Vector2 hi) {
  // Each reach is the distance at which a pair of sides is met, and the smaller is hit first. For
  // an 800 by 400 box and direction (0.8, 0.6), reachX is 400 / 0.8 = 500 and reachY is 200 / 0.6
  // = 333, so the point stops on a horizontal side. A near-zero component gets a huge reach, which
  // avoids the division and loses to the other axis.
  const float reachX = std::fabs(direction.x) > 1e-6f ? (hi.x - lo.x) * 0.5f / std::fabs(direction.x) : 1e30f;
  const float reachY = std::fabs(direction.y) > 1e-6f ? (hi.y - lo.y) * 0.5f / std::fabs(direction.y) : 1e30f;
  return centre + direction * std::min(reachX, reachY);
}

}  // namespace

void NavigationMarker::SetTarget(Transform* newTarget) {
  target = newTarget;
  if (newTarget == nullptr) show(false);
}

void NavigationMarker::Start() { show(false); }

void NavigationMarker::LateUpdate() {
  const Transform* goal = target.get();
  const Camera* camera = viewCamera();
  if (goal == nullptr || camera == nullptr || !marker) {
    show(false);
    return;
  }
  show(true);
  place(*camera, *goal);
  showDistance(*camera, *goal);
}

Camera* NavigationMarker::viewCamera() const {
  if (Camera* own = playerCamera.get()) return own;
  return Camera::main();
}

void NavigationMarker::show(bool shown) {
  shown_ = shown;
  if (!shown) onScreen_ = false;
  if (RectTransform* m = marker.get(); m != nullptr && m->gameObject().activeSelf() != shown) {
    m->gameObject().setActive(shown);
  }
}

void NavigationMarker::place(const Camera& camera, const Transform& goal) {
  RectTransform& moving = *marker;
  Transform* parent = moving.transform().parent();
  if (parent == nullptr) return;
  RectTransform& area = RectTransform::of(parent->gameObject());
  const Rect screen = area.screenRect();
  const Vector2 scale = area.screenScale();
  // The scale divides the position further down; without a positive one the marker stays where it
  // was.
  if (scale.x <= 0.0f || scale.y <= 0.0f) return;
  // The margin is in canvas units and the box in pixels: 90 units at scale 2 are 180 pixels.
  const Vector2 inset{edgeMargin * scale.x, edgeMargin * scale.y};
  const Vector2 lo{screen.x + inset.x, screen.y + inset.y};
  const Vector2 hi{screen.xMax() - inset.x, screen.yMax() - inset.y};
  const Vector3 seen = camera.worldToScreenPoint(goal.position() + Vector3::up() * heightOffset);
  Vector2 at{seen.x, seen.y};
  const bool inFront = seen.z > 0.0f;
  onScreen_ = inFront && at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y;
  Vector2 towards;
  if (!onScreen_) {
    const Vector2 centre = (lo + hi) * 0.5f;
    // Behind the camera the projection is mirrored through the centre.
    towards = inFront ? at - centre : centre - at;
    // A target that projects onto the centre gives no direction to normalise, so the marker goes
    // straight down.
    towards = towards.magnitude() > 1e-3f ? towards.normalized() : Vector2{0.0f, -1.0f};
    at = toBorder(centre, towards, lo, hi);
  }
  screenPosition_ = at;
  moving.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  // Pixels from the parent's lower-left corner, turned back into canvas units: 300 pixels at scale
  // 2 become 150.
  moving.setAnchoredPosition({(at.x - screen.x) / scale.x, (at.y - screen.y) / scale.y});
  placePointer(towards);
}

void NavigationMarker::placePointer(Vector2 towards) {
  RectTransform* arrow = pointer.get();
  if (arrow == nullptr) return;
  // The two flags are equal exactly when the arrow is in the wrong state, since it shows only off
  // screen.
  if (arrow->gameObject().activeSelf() == onScreen_) arrow->gameObject().setActive(!onScreen_);
  arrow->setAnchoredPosition(towards * pointerDistance);
}

void NavigationMarker::showDistance(const Camera& camera, const Transform& goal) {
  Text* label = distanceText.get();
  if (label == nullptr) return;
  const Transform* from = player.get();
  const Vector3 origin = from != nullptr ? from->position() : camera.transform().position();
  const int metres = static_cast<int>(std::lround(Vector3::distance(origin, goal.position())));
  // The initial -1 matches no distance, so the first call writes the text; after that 12.4 and
  // 12.3 both round to 12 and leave it alone.
  if (metres == shownMetres_) return;
  shownMetres_ = metres;
  label->setText(std::to_string(metres) + " m");
}

}  // namespace dogsim
