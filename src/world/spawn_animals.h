#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class GameObject;
struct Template;

/// Creates wild animals from templates around itself when its place comes
/// into view (its object carries a renderer, usually one that only has
/// bounds), and again once all of them are gone. With `HideInvisible` the
/// animals are switched off while the place is out of view, and the dead
/// among them are cleared away.
class SpawnAnimals : public Behaviour {
 public:
  int spawnRadius = 0;
  std::vector<const Template*> objectToSpawn;
  bool enableGroupSpawning = false;
  int maxAnimals = 0;
  /// The living animals of this spawner, and the dead not yet removed.
  std::vector<Ref<GameObject>> _SpawnedObjects;  // NOLINT(bugprone-reserved-identifier): the game's name
  bool HideInvisible = true;
  Vector3 _PositionToSpawn;  // NOLINT(bugprone-reserved-identifier): the game's name

  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  /// One animal, or `maxAnimals` of them with group spawning.
  void Create();
  /// One animal of a template picked at random, somewhere within `spawnRadius`.
  void Spawn();
};

}  // namespace dogsim
