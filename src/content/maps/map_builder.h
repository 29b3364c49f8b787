#pragma once

#include "content/maps/map_layout.h"

namespace dogsim {

/// Builds an outdoor map into the scene being loaded: its ground, sky,
/// scenery and water, the templates its layout places, and the dog with
/// its cameras, HUD and care manager.
void buildMap(const MapLayout& layout);

}  // namespace dogsim
