#include "platform/render/box_through_matrix.h"

#include <cmath>

namespace dogsim {

Bounds boxThroughMatrix(const Bounds& local, const Matrix4x4& toWorld) {
  // The centre moves; the extents spread over the absolute values of the matrix's axes.
  Vector3 extents;
  const float local3[3] = {local.extents.x, local.extents.y, local.extents.z};
  for (int row = 0; row < 3; ++row) {
    float e = 0.0f;
    for (int column = 0; column < 3; ++column) e += std::fabs(toWorld.at(row, column)) * local3[column];
    (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
  }
  return {toWorld.multiplyPoint(local.center), extents};
}

}  // namespace dogsim
