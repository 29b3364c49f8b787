#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class PlayerMoveController;
class Rigidbody;

/// Keeps a boat afloat: below the water surface a lift rises over
/// `floatHeight` to the full weight, damped by the vertical speed, pushed
/// at a point of the hull. With the dog set in `PMC`, the boat floats only
/// while the dog is in the water.
class ShipFloatAI : public Behaviour {
 public:
  /// Height of the water surface.
  float waterLevel = 0.0f;
  /// Depth below the surface over which the lift rises to full; above 0.
  float floatHeight = 1.0f;
  /// Damping of the vertical speed.
  float bounceDamp = 0.05f;
  /// Where the lift pushes, in the boat's own frame.
  Vector3 buoyancyCentreOffset;
  Vector3 actionPoint;
  Vector3 uplift;
  /// The boat's own body, found at start.
  Ref<Rigidbody> body;
  /// The dog, optional.
  Ref<PlayerMoveController> PMC;

  void Start() override;
  void FixedUpdate() override;

 private:
  /// `floatHeight`, or the default when a scene set it to 0 or less (logged once).
  float UsableFloatHeight();

  bool badFloatHeightLogged_ = false;
};

}  // namespace dogsim
