#pragma once

#include <vector>

#include "platform/camera/camera_blend.h"
#include "platform/camera/camera_state.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Camera;
class VirtualCameraBase;

/// Sits on a real camera and moves it, after LateUpdate, to where the live
/// virtual camera wants it: the enabled virtual camera with the highest
/// priority (the latest enabled among equals), eased over `defaultBlend`
/// seconds when the live one changes, and shaken by the live camera's
/// impulse listeners.
class CameraBrain final : public Component {
 public:
  /// Seconds of eased change between virtual cameras; 0 cuts.
  float defaultBlend = 1.0f;
  /// Move with real time, so the camera still settles while the game is paused.
  bool ignoreTimeScale = false;

  VirtualCameraBase* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blend_.active(); }
  /// The state given to the camera in the last update, shake included.
  const CameraState& currentState() const { return current_; }

  /// One update of `deltaSeconds`; the camera system calls it every frame.
  void updateBrain(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  VirtualCameraBase* chooseLive() const;
  Vector3 shakeFor(const VirtualCameraBase& live, Vector3 where) const;
  void applyTo(Camera& camera, const CameraState& state) const;

  Ref<VirtualCameraBase> live_;
  CameraBlend blend_;
  CameraState current_;
  // Work lists of each update, kept so a steady frame allocates nothing.
  mutable std::vector<VirtualCameraBase*> candidates_;
  mutable std::vector<const VirtualCameraBase*> chain_;
};

}  // namespace dogsim
