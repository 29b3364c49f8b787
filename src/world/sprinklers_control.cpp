/*
 * Swaps the small spray for the big one when a dog enters; the active big spray is itself the
 * record, so later entries send no second quest message.
 */
#include "world/sprinklers_control.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "world/dog_lookup.h"
#include "world/quest_message.h"

namespace dogsim {

void SprinklersControl::OnTriggerEnter(Collider& other) {
  GameObject* big = ParticleBig.get();
  if (big == nullptr || big->activeSelf() || DogControllerOf(other) == nullptr) return;
  if (GameObject* small = ParticleSmall.get()) small->setActive(false);
  big->setActive(true);
  SendQuestMessage(*this, 0);
}

}  // namespace dogsim
