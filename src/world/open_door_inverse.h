#pragma once

#include "world/open_door.h"

namespace dogsim {

/// The simple door hung the other way: it swings −90 degrees, and only a
/// click moves it.
class OpenDoor_inverse : public OpenDoor {
 public:
  OpenDoor_inverse();
};

}  // namespace dogsim
