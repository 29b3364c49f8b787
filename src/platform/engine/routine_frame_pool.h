#pragma once

#include <cstddef>

namespace dogsim {

/// The storage of routines' coroutine frames. A frame that ends goes on a
/// free list of its size, and the next routine of that size reuses it, so
/// routines started while playing (a jump, a hit) cost no heap allocation
/// once one like them has run. Each thread has its own lists.
class RoutineFramePool {
 public:
  RoutineFramePool() = delete;

  static void* take(std::size_t size);
  static void give(void* frame, std::size_t size) noexcept;
};

}  // namespace dogsim
