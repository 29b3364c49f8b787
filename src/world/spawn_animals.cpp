/*
 * Fills a place with animals when it comes into view and none are left. Both visibility callbacks
 * work on the list that Spawn adds to: showing drops empty handles, hiding also destroys the dead.
 * With HideInvisible off the dead stay listed, and hold back new animals until something else
 * destroys them.
 */
#include "world/spawn_animals.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {
namespace {

bool IsDead(const GameObject& object) {
  const SceneWildAnimalAction* animal = object.getComponent<SceneWildAnimalAction>();
  return animal != nullptr && animal->Death;
}

}  // namespace

void SpawnAnimals::OnBecameVisible() {
  // Animals destroyed by other means (the scene, a fall out of the map) leave empty handles.
  std::erase_if(_SpawnedObjects, [](const Ref<GameObject>& o) { return o.get() == nullptr; });
  if (_SpawnedObjects.empty()) {
    Create();
    return;
  }
  if (!HideInvisible) return;
  for (const Ref<GameObject>& o : _SpawnedObjects) o->setActive(true);
}

void SpawnAnimals::OnBecameInvisible() {
  if (!HideInvisible) return;
  std::erase_if(_SpawnedObjects, [](const Ref<GameObject>& o) {
    GameObject* object = o.get();
    if (object == nullptr) return true;
    if (!IsDead(*object)) return false;
    Object::Destroy(object);
    return true;
  });
  // The handles left here are not empty, since the pass above removed those.
  for (const Ref<GameObject>& o : _SpawnedObjects) o->setActive(false);
}

void SpawnAnimals::Create() {
  // A maxAnimals of 0 or less creates none.
  const int count = enableGroupSpawning ? maxAnimals : 1;
  for (int i = 0; i < count; ++i) Spawn();
}

void SpawnAnimals::Spawn() {
  if (objectToSpawn.empty()) return;
  const Template* chosen =
      objectToSpawn[static_cast<std::size_t>(Random::range(0, static_cast<int>(objectToSpawn.size())))];
  const Vector3 here = transform().position();
  _PositionToSpawn = here + Random::insideUnitSphere() * static_cast<float>(spawnRadius);
  // Puts the height back to the spawner's own: an offset of (3, 2, -1) becomes (3, 0, -1).
  _PositionToSpawn.y = here.y;
  const Quaternion turn = Quaternion::euler(0.0f, static_cast<float>(Random::range(0, 360)), 0.0f);
  // The animals become siblings of the spawner, not its children.
  GameObject* animal = Resources::Instantiate(chosen, _PositionToSpawn, turn, transform().parent());
  if (animal == nullptr) return;
  if (auto* action = animal->getComponent<SceneWildAnimalAction>()) action->spawn = this;
  _SpawnedObjects.emplace_back(animal);
}

}  // namespace dogsim
