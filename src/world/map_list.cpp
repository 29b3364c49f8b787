/*
 * Holds the fixed table of outdoor maps and hands out views into it, which stay valid for the
 * whole run.
 */
#include "world/map_list.h"

#include <array>

namespace dogsim {
namespace {

// The position here is the index indexOf returns, so "Lakeside" gives 1; reordering the entries
// changes those indices and what first() returns.
constexpr std::array kMaps{
    MapEntry{"Town", "Town", 0, "Maps/Preview/Town"},
    MapEntry{"Lakeside", "Lakeside Forest", 800, "Maps/Preview/Lakeside"},
    MapEntry{"SnowValley", "Snow Valley", 1500, "Maps/Preview/SnowValley"},
};
static_assert(kMaps.front().price == 0, "the first map is free");

}  // namespace

std::span<const MapEntry> MapList::maps() { return kMaps; }

const MapEntry& MapList::first() { return kMaps.front(); }

int MapList::indexOf(std::string_view sceneName) {
  for (std::size_t i = 0; i < kMaps.size(); ++i) {
    if (kMaps[i].sceneName == sceneName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dogsim
