#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// Which of the maker's other games the solved-puzzle screen promotes for
/// each picture: the game's name, its store link and the index of its icon
/// among the screen's `GameIcons`. Pictures without an entry promote the
/// default store link with no name and icon 0.
class PuzzlePromotionTable {
 public:
  struct Entry {
    std::string pictureName;
    std::string gameName;
    std::string storeLink;
    int iconId = 0;
  };

  std::vector<Entry> entries;
  std::string defaultStoreLink;

  /// The entry of that picture, or the default one.
  Entry Find(std::string_view pictureName) const;
};

}  // namespace dogsim
