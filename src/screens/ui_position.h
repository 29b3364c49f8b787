#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class RectTransform;
class Transform;

/// Places one on-screen container inside the device's safe area when its
/// screen starts, with a fixed offset, and lowers it by the banner height in
/// portrait so it clears a top banner. Positions are in a virtual UI space
/// whose short side is `UIWidth` units, relative to the parent's pivot.
class UIPosition : public Behaviour {
 public:
  enum class UIType { TransformContainer = 0, RectContainer = 1 };

  UIType CurrentUIType = UIType::TransformContainer;
  float UIWidth = 480.0f;
  float UIHight = 480.0f;
  Vector3 Offset;
  bool bannerAdapt = false;
  Ref<Transform> ContainerTransform;
  Ref<RectTransform> ContainerRect;
  /// The last landscape position computed for the rectangle container.
  Vector3 SetVec;
  float bannerHight = 0.0f;

  void Start() override;

  /// Places the container again below a banner that came on screen.
  void OnBannerShow();
  /// The banner is gone: places the container again without its height.
  void OnBannerHide();

 private:
  void PlaceContainer();
  void PlaceTransformContainer();
  void PlaceRectContainer();
  Vector3 LandscapeRectPosition(const RectTransform& rect) const;
  Vector3 PortraitRectPosition(const RectTransform& rect) const;
  /// The top edge of the safe area less the banner, in portrait.
  float PortraitTop() const;
};

}  // namespace dogsim
