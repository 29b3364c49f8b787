/*
 * Counts a lifetime down in Update, then destroys the object unless its destruction is already
 * pending. Start overwrites an earlier timer value.
 */
#include "world/projectile.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace dogsim {

void Projectile::Start() { timer = kLifetime; }

void Projectile::Update() {
  if (timer > 0.0f) {
    timer -= Time::deltaTime();
    return;
  }
  if (!gameObject().destroyPending()) Object::Destroy(&gameObject());
}

}  // namespace dogsim
