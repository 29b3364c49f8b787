#pragma once

#include "platform/engine/bounds.h"
#include "platform/engine/matrix4x4.h"

namespace dogsim {

/// The world box that holds the local box `local` carried through `toWorld`.
Bounds boxThroughMatrix(const Bounds& local, const Matrix4x4& toWorld);

}  // namespace dogsim
