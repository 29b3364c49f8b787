/*
 * Walks the entries in order and returns a copy of the first whose picture name matches exactly,
 * so a later duplicate is never used.
 */
#include "puzzle/puzzle_promotion_table.h"

#include <algorithm>

namespace dogsim {

PuzzlePromotionTable::Entry PuzzlePromotionTable::Find(std::string_view pictureName) const {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& e) { return e.pictureName == pictureName; });
  if (found != entries.end()) return *found;
  return {std::string(pictureName), "", defaultStoreLink, 0};
}

}  // namespace dogsim
