#pragma once

#include <cstdio>

namespace dogsim {

class KeyValueStore;

/// The save counter of the kill test (--save-probe): after every frame it
/// stores the next count under kKey and, once the store has committed it to
/// its file, reports "saved N" on `out`; every kFlushFrames frames it
/// flushes the store as going to the background does. A value read back
/// after the process was killed is never below the last count reported.
class SaveProbe {
 public:
  static constexpr const char* kKey = "SaveProbe";
  static constexpr int kFlushFrames = 10;

  explicit SaveProbe(std::FILE* out) : out_(out) {}
  void afterFrame(KeyValueStore& store);

 private:
  std::FILE* out_;
  int count_ = -1;
};

}  // namespace dogsim
