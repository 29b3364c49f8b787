#pragma once

#include <array>
#include <string_view>

namespace dogsim {

/// A picture shipped with the puzzle: the name the menu stores, and the
/// title the menu shows under it.
struct PuzzlePicture {
  std::string_view name;
  std::string_view title;
};

inline constexpr std::array<PuzzlePicture, 6> kPuzzlePictures{{
    {"1", "Garden"},
    {"2", "Park"},
    {"3", "Lake"},
    {"4", "Beach"},
    {"5", "Snow"},
    {"6", "Night"},
}};

/// Paints the puzzle pictures, each a roster dog out and about, and
/// registers them as textures "PuzzleTexture/" + name; painted once a run,
/// by the first puzzle scene.
void paintPuzzlePictures();

}  // namespace dogsim
