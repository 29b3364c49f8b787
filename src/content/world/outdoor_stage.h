#pragma once

#include "platform/engine/vector3.h"

namespace dogsim {

/// What every outdoor scene holds besides its scenery: the sound player,
/// the on-screen stick, the chosen dog at `spawn` facing `yawDegrees`
/// (0 faces +Z) with its camera rigs and the HUD, and the care manager.
void buildOutdoorStage(Vector3 spawn, float yawDegrees);

}  // namespace dogsim
