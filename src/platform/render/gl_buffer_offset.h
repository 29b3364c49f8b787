#pragma once

#include <cstdint>

namespace dogsim {

/// OpenGL takes an offset into the bound buffer as a pointer.
inline const void* glBufferOffset(std::uintptr_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): the API's own convention
}

}  // namespace dogsim
