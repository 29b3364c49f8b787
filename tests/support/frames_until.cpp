#include "support/frames_until.h"

namespace dogsim::test {

bool framesUntil(TestEngine& engine, const std::function<bool()>& condition,
                 std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine.frames(1);
  }
  return true;
}

}  // namespace dogsim::test
