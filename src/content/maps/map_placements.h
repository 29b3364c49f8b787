#pragma once

#include <string>

#include "content/maps/map_layout.h"

namespace dogsim {

/// Placements that several maps make with their own values.
namespace map_placements {

/// The sky, its day starting at `startHour`.
Placement sky(int startHour);
/// An on-screen marker at `position` pointing the dog to the object named
/// `targetName` (placed before it); hidden when there is no such object.
Placement markerTowards(std::string targetName, Vector2 position);

}  // namespace map_placements
}  // namespace dogsim
