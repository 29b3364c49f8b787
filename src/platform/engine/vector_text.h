#pragma once

#include <string>

#include "platform/engine/vector3.h"

namespace dogsim {

/// A vector as log lines write it: "(1.00, 2.50, -3.00)".
std::string toText(Vector3 v);

}  // namespace dogsim
