#pragma once

#include <array>
#include <string_view>

#include "content/dogs/dog_look.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {

/// One kind of wild animal as a scene editor would set it up: its figure,
/// its tuning and the sensor that turns it on the dog.
struct WildAnimalKind {
  std::string_view name;
  std::string_view templatePath;
  std::string_view spawnerPath;
  DogLook look;
  float life;
  float defense;
  int value;
  int score;
  float evadeSpeed;
  float pursueSpeed;
  float pursueTargetDis;
  float attackStrength;
  bool onlyFollow;
  /// What the dog's coming near makes of it, and from how far.
  SceneWildAnimalAction::State sensorState;
  float sensorRadius;
  /// Top speed of its agent while it flees or wanders.
  float agentSpeed;
};

namespace wild_animal_kinds {

enum Kind { kDeer, kBoar, kFox, kCount };

const std::array<WildAnimalKind, kCount>& all();

}  // namespace wild_animal_kinds
}  // namespace dogsim
