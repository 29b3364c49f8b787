#pragma once

#include <array>

#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// A column-major 4x4 matrix (m[column * 4 + row]), as OpenGL reads it.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 translation(Vector3 t);
  static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);
  /// A view matrix for an eye at `eye` looking along `forward`. The view
  /// looks down -Z, so this map mirrors the left-handed world into the
  /// right-handed view: front faces wind the other way after it.
  static Matrix4x4 lookAlong(Vector3 eye, Vector3 forward, Vector3 up);

  float& at(int row, int column) {
    return m[static_cast<std::size_t>(column) * 4 + static_cast<std::size_t>(row)];
  }
  float at(int row, int column) const {
    return m[static_cast<std::size_t>(column) * 4 + static_cast<std::size_t>(row)];
  }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 multiplyPoint(Vector3 p) const;
  Vector3 multiplyVector(Vector3 v) const;
  /// Point transform with the perspective divide.
  Vector3 multiplyPointProjective(Vector3 p) const;
  Matrix4x4 inverse() const;
  /// The length of the longest axis: how much a length grows at most under
  /// a rotation and scale.
  float largestAxisScale() const;
};

}  // namespace dogsim
