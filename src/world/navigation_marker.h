#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"

namespace dogsim {

class Camera;
class RectTransform;
class Text;
class Transform;

/// An on-screen marker towards a target in the world (a quest's goal, an
/// animal): over the target's place on the screen while it is in view, and
/// held at the screen's edge, with its pointer on the side of the target,
/// while it is not (behind the camera it stays at the edge on the side the
/// target lies). It shows the distance in whole metres. Without a target
/// the marker is hidden.
class NavigationMarker : public Behaviour {
 public:
  Ref<Transform> target;
  /// The camera the screen is seen through; without one, the main camera.
  Ref<Camera> playerCamera;
  /// The distance is measured from here; without one, from the camera.
  Ref<Transform> player;
  /// The element that moves over the screen: a child of a full-screen canvas
  /// node, not this component's own object (hiding it must not stop this).
  Ref<RectTransform> marker;
  /// Shown only at the edge, beside the marker towards the target.
  Ref<RectTransform> pointer;
  Ref<Text> distanceText;
  /// How far above the target's origin the marker points, in metres.
  float heightOffset = 2.0f;
  /// The marker keeps this far inside the screen's edges, in canvas units.
  float edgeMargin = 90.0f;
  /// How far from the marker's centre its pointer sits, in canvas units.
  float pointerDistance = 62.0f;

  /// Points the marker at a target, or hides it with null.
  void SetTarget(Transform* newTarget);
  /// No target any more: the marker is hidden.
  void Hide() { SetTarget(nullptr); }

  /// Shown (there is a target and a camera).
  bool isShown() const { return shown_; }
  /// The target's point is in view; false while the marker waits at the edge.
  bool isOnScreen() const { return onScreen_; }
  /// Where the marker stands on the screen, in pixels from the lower-left.
  Vector2 screenPosition() const { return screenPosition_; }

  void Start() override;
  void LateUpdate() override;

 private:
  Camera* viewCamera() const;
  void show(bool shown);
  /// Places the marker over the target or at the edge, and its pointer.
  void place(const Camera& camera, const Transform& goal);
  /// Out at the edge only, `pointerDistance` from the marker along `towards`.
  void placePointer(Vector2 towards);
  void showDistance(const Camera& camera, const Transform& goal);

  bool shown_ = false;
  bool onScreen_ = false;
  Vector2 screenPosition_;
  int shownMetres_ = -1;
};

}  // namespace dogsim
