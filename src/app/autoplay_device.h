#pragma once

#include <vector>

#include "platform/input/input_device.h"

namespace dogsim {

/// A player that plays by itself (--autoplay): it runs, turns both ways,
/// stops, bites and jumps in a fixed loop of frames, so a scripted run walks
/// the dog about a map the same way every time.
class AutoplayInputDevice final : public InputDevice {
 public:
  void poll(std::vector<InputEvent>& out) override;

 private:
  void steer(std::vector<InputEvent>& out);
  void tap(std::vector<InputEvent>& out, int button) const;

  long frame_ = 0;
};

}  // namespace dogsim
