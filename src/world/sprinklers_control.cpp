#include "world/sprinklers_control.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "world/zone_kit.h"

namespace dogsim {

void SprinklersControl::OnTriggerEnter(Collider& other) {
  GameObject* big = ParticleBig.get();
  if (big == nullptr || big->activeSelf() || !zone_kit::IsDog(other)) return;
  if (GameObject* small = ParticleSmall.get()) small->setActive(false);
  big->setActive(true);
  zone_kit::SendMessage(*this, 0);
}

}  // namespace dogsim
