#include "core/joined_key.h"

#include <algorithm>

namespace dogsim {

JoinedKey::JoinedKey(std::string_view prefix, std::string_view id) : size_(prefix.size() + id.size()) {
  if (size_ > kInlineSize) {
    long_.reserve(size_);
    long_.append(prefix).append(id);
    return;
  }
  std::copy(id.begin(), id.end(), std::copy(prefix.begin(), prefix.end(), inline_.begin()));
}

std::string_view JoinedKey::view() const {
  return size_ > kInlineSize ? std::string_view(long_) : std::string_view(inline_.data(), size_);
}

}  // namespace dogsim
