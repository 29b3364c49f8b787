#pragma once

#include <cstdio>
#include <cstdlib>

namespace dogsim::fuzz {

/// Ends the run as a crash when a parser's result breaks what it promises,
/// so libFuzzer keeps the input that did it.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "Broken promise: %s\n", promise);
  std::abort();
}

}  // namespace dogsim::fuzz
