#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/layer_mask.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {

class Collider;

/// A sensor volume of a wild animal: whatever of the chosen layers enters
/// it switches the animal to the sensor's state, and leaving it idles the
/// animal. An object with several colliders in the volume (the dog's body
/// and its bite) counts as one: it enters with its first collider and
/// leaves with its last.
class TriggerSensor : public Behaviour {
 public:
  Ref<SceneWildAnimalAction> wildAniaml;
  LayerMask tiggerLayer;
  SceneWildAnimalAction::State sensorState = SceneWildAnimalAction::State::Nono;
  bool enter = false;
  /// Has no effect.
  bool stay = false;
  bool exit = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// A switched-off volume hears of no exits: it starts empty again.
  void OnDisable() override;

 private:
  struct Inside {
    std::uint64_t root;
    int colliders;
  };
  /// Counts the collider in (or out) for its object's root; true when it is
  /// the root's first in (or last out).
  bool CountIn(const Collider& other);
  bool CountOut(const Collider& other);

  std::vector<Inside> inside_;
};

}  // namespace dogsim
