/*
 * Draws repeatable numbers from a seed: the constructor fills and mixes slots_, and Sample then
 * subtracts two slots, stores the difference back and returns it.
 */
#include "progression/subtractive_random.h"

namespace dogsim {

namespace {

constexpr std::int32_t kSeedBase = 161803398;
constexpr int kUsedSlots = 55;
constexpr int kMixPasses = 4;

// Brings a difference back into range: -5 becomes 2147483642. Callers subtract in 64 bits, so the
// difference itself cannot overflow.
std::int32_t WrapNegative(std::int64_t value, std::int32_t modulus) {
  return static_cast<std::int32_t>(value < 0 ? value + modulus : value);
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  std::int32_t mj = kSeedBase - seed;
  slots_[kUsedSlots] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < kUsedSlots; ++i) {
    // 21 and 55 share no factor, so slots 1 to 54 are each filled once; slot 0 stays unused.
    const int ii = (21 * i) % kUsedSlots;
    slots_[static_cast<std::size_t>(ii)] = mk;
    mk = WrapNegative(static_cast<std::int64_t>(mj) - mk, kModulus);
    mj = slots_[static_cast<std::size_t>(ii)];
  }
  for (int pass = 0; pass < kMixPasses; ++pass) {
    for (int i = 1; i <= kUsedSlots; ++i) {
      auto& slot = slots_[static_cast<std::size_t>(i)];
      const std::int32_t other = slots_[static_cast<std::size_t>(1 + (i + 30) % kUsedSlots)];
      slot = WrapNegative(static_cast<std::int64_t>(slot) - other, kModulus);
    }
  }
}

std::int32_t SubtractiveRandom::Sample() {
  if (++first_ >= 56) first_ = 1;
  if (++second_ >= 56) second_ = 1;
  std::int64_t r = static_cast<std::int64_t>(slots_[static_cast<std::size_t>(first_)]) -
                   slots_[static_cast<std::size_t>(second_)];
  if (r == kModulus) --r;
  const std::int32_t value = WrapNegative(r, kModulus);
  slots_[static_cast<std::size_t>(first_)] = value;
  return value;
}

int SubtractiveRandom::Below(int n) {
  // unit stays below 1, so n itself is never returned: with n = 10 the largest sample gives 9.
  const double unit = static_cast<double>(Sample()) * (1.0 / kModulus);
  return static_cast<int>(unit * n);
}

}  // namespace dogsim
