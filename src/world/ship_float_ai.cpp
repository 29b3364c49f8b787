/*
 * Holds a boat up by pushing at one buoyancy point each physics step, harder the deeper that point
 * sits. A linked dog that is not swimming switches the push off; with no dog linked it stays on.
 */
#include "world/ship_float_ai.h"

#include <cmath>

#include "core/player_prefs_key.h"
#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace dogsim {
namespace {

constexpr float kDefaultFloatHeight = 1.0f;

}  // namespace

void ShipFloatAI::Start() { body = getComponent<Rigidbody>(); }

void ShipFloatAI::FixedUpdate() {
  if (const PlayerMoveController* dog = PMC.get(); dog != nullptr && !dog->isSwim) return;
  Rigidbody* boat = body.get();
  if (boat == nullptr) return;
  actionPoint = transform().position() + transform().rotation() * buoyancyCentreOffset;
  // With waterLevel 0 and a float height of 1, a point at -0.5 gives 1.5, at 0 gives 1, and at 1
  // gives 0, where the push ends.
  const float factor = 1.0f - (actionPoint.y - waterLevel) / UsableFloatHeight();
  if (factor <= 0.0f) return;
  uplift = -Physics::gravity() * (factor - boat->velocity().y * bounceDamp);
  boat->addForceAtPosition(uplift, actionPoint);
}

float ShipFloatAI::UsableFloatHeight() {
  // Zero would divide by zero above, and an infinite height would give a factor of 1 everywhere.
  if (floatHeight > 0.0f && std::isfinite(floatHeight)) return floatHeight;
  if (!badFloatHeightLogged_) {
    badFloatHeightLogged_ = true;
    Log::warning("[ShipFloatAI] floatHeight " + shortestDecimal(floatHeight) + " on " + gameObject().name() +
                 " is not above 0; using " + shortestDecimal(kDefaultFloatHeight));
  }
  return kDefaultFloatHeight;
}

}  // namespace dogsim
