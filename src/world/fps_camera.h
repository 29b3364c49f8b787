#pragma once

#include <optional>

#include "platform/engine/behaviour.h"
#include "platform/engine/vector2.h"

namespace dogsim {

/// A first-person look with the mouse, for trying out a map: one component
/// turns the body left and right, another on the head tilts it up and down.
class FpsCamera : public Behaviour {
 public:
  enum class RotationAxes { MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseX;
  float sensHorizontal = 10.0f;
  float sensVertical = 10.0f;
  float minumumVert = -45.0f;
  float maximumVert = 45.0f;
  /// The tilt in degrees, up negative.
  float rotationX = 0.0f;

  void Update() override;

 private:
  /// The mouse's motion this frame in axis units (a tenth of a pixel's
  /// worth per pixel, as mouse axes read).
  Vector2 MouseAxes();

  std::optional<Vector2> lastPointer_;
};

}  // namespace dogsim
