#pragma once

#include "platform/engine/vector3.h"

namespace dogsim {

class GameObject;

/// The dog played in the test park, standing at `position` facing +Z: a
/// shape-built dog on a physics body with the dog's stats, movement and bite.
GameObject* buildTestParkDog(Vector3 position);

}  // namespace dogsim
