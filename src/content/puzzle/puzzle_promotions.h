#pragma once

#include <memory>
#include <vector>

#include "puzzle/puzzle_promotion_table.h"

namespace dogsim {

struct Sprite;

/// The maker's other games that a solved picture promotes, one for each
/// shipped picture, and their icons in the order the table's icon indices
/// count them.
PuzzlePromotionTable puzzlePromotions();
std::vector<std::shared_ptr<Sprite>> puzzleGameIcons();

}  // namespace dogsim
