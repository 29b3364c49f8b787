#include "platform/engine/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/log.h"

namespace dogsim::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  const std::string text =
      std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + condition + ": " + message;
  Log::error(text);
  // Standard error also when a test switched the log's echo off.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace dogsim::detail
