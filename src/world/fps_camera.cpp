/*
 * Turns pointer motion into a look: with MouseY it tilts within the two limits, otherwise it turns
 * sideways without limit.
 */
#include "world/fps_camera.h"

#include <algorithm>

#include "platform/engine/transform.h"
#include "platform/input/input.h"

namespace dogsim {
namespace {

constexpr float kAxisPerPixel = 0.1f;

}  // namespace

void FpsCamera::Update() {
  const Vector2 mouse = MouseAxes();
  if (axes == RotationAxes::MouseY) {
    rotationX = std::clamp(rotationX - mouse.y * sensVertical, minumumVert, maximumVert);
    const Vector3 angles = transform().localEulerAngles();
    transform().setLocalEulerAngles({rotationX, angles.y, angles.z});
  } else {
    transform().rotate({0.0f, mouse.x * sensHorizontal, 0.0f}, Space::Self);
  }
}

Vector2 FpsCamera::MouseAxes() {
  const Vector2 pointer = Input::mousePosition();
  // The first frame has no earlier pointer and counts as no motion. Later, 20 pixels give 2 axis
  // units, or 20 degrees at sensitivity 10.
  const Vector2 moved = lastPointer_ ? pointer - *lastPointer_ : Vector2{};
  lastPointer_ = pointer;
  return moved * kAxisPerPixel;
}

}  // namespace dogsim
