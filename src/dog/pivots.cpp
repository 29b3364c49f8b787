/*
 * Returns the marker's own transform position, read afresh on every call.
 */
#include "dog/pivots.h"

#include "platform/engine/transform.h"

namespace dogsim {

Vector3 Pivots::GetPivot() const { return transform().position(); }

}  // namespace dogsim
