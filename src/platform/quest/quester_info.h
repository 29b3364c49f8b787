#pragma once

#include <string>

namespace dogsim {

/// Who receives a quest: an id and a name to show.
struct QuesterInfo {
  std::string id{};
  std::string displayName{};
};

}  // namespace dogsim
