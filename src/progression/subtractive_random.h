#pragma once

#include <array>
#include <cstdint>

namespace dogsim {

/// Knuth's subtractive generator, step for step, on 32-bit signed integers.
/// The daily challenges are drawn with it from the date, so every player
/// gets the same three on the same day on any device: its arithmetic must
/// never change.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(std::int32_t seed);

  /// A value in [0, 2147483647).
  std::int32_t Sample();
  /// A value in [0, n) for n above 0.
  int Below(int n);

 private:
  static constexpr std::int32_t kModulus = 2147483647;

  std::array<std::int32_t, 56> slots_{};
  int first_ = 0;
  int second_ = 21;
};

}  // namespace dogsim
