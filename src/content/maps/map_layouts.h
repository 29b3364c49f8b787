#pragma once

#include "content/maps/map_layout.h"

namespace dogsim {

/// Each outdoor map's values as its scene sets them, one table per map.
MapLayout townLayout();
MapLayout lakesideLayout();
MapLayout snowValleyLayout();

}  // namespace dogsim
