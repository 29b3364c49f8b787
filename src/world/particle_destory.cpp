/*
 * Schedules the object's removal at Start, provided isDestory is set by then.
 */
#include "world/particle_destory.h"

#include "platform/engine/game_object.h"

namespace dogsim {

void ParticleDestory::Start() {
  if (isDestory) Destroy(&gameObject(), life_time);
}

}  // namespace dogsim
