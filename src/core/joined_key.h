#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dogsim {

/// A stored key made of a prefix and an id ("LevelReward_" + id), put
/// together on the stack, since some such keys are read every frame. An id
/// too long for the buffer is joined on the heap instead.
class JoinedKey {
 public:
  JoinedKey(std::string_view prefix, std::string_view id);

  std::string_view view() const;

 private:
  static constexpr std::size_t kInlineSize = 64;

  std::array<char, kInlineSize> inline_{};
  std::size_t size_ = 0;
  std::string long_;
};

}  // namespace dogsim
