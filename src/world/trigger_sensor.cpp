/*
 * Switches an animal's state as objects of the chosen layers come and go. Both handlers filter by
 * layer and then let CountIn or CountOut keep a tally in inside_, keyed by the instance id of the
 * collider's root object. Only when these return true can the event reach SetState.
 */
#include "world/trigger_sensor.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace dogsim {
namespace {

std::uint64_t RootOf(const Collider& collider) {
  return collider.transform().root().gameObject().instanceId();
}

}  // namespace

void TriggerSensor::OnTriggerEnter(Collider& other) {
  // Counting happens even when the enter flag is off or no animal is set, so that later exits
  // still find their entry.
  if (!tiggerLayer.contains(other.gameObject().layer()) || !CountIn(other)) return;
  SceneWildAnimalAction* animal = wildAniaml.get();
  if (enter && animal != nullptr) animal->SetState(other.transform(), sensorState);
}

void TriggerSensor::OnTriggerExit(Collider& other) {
  if (!tiggerLayer.contains(other.gameObject().layer()) || !CountOut(other)) return;
  SceneWildAnimalAction* animal = wildAniaml.get();
  if (exit && animal != nullptr) animal->SetState(other.transform(), SceneWildAnimalAction::State::Nono);
}

void TriggerSensor::OnDisable() { inside_.clear(); }

bool TriggerSensor::CountIn(const Collider& other) {
  const std::uint64_t root = RootOf(other);
  auto it = std::find_if(inside_.begin(), inside_.end(), [root](const Inside& i) { return i.root == root; });
  if (it != inside_.end()) {
    ++it->colliders;
    return false;
  }
  inside_.push_back({root, 1});
  return true;
}

bool TriggerSensor::CountOut(const Collider& other) {
  const std::uint64_t root = RootOf(other);
  auto it = std::find_if(inside_.begin(), inside_.end(), [root](const Inside& i) { return i.root == root; });
  // An exit without its entry (the sensor was added while something stood in it) still counts.
  if (it == inside_.end()) return true;
  // With two colliders of one object inside, the first exit brings the tally from 2 to 1 and is
  // swallowed; the second brings it to 0 and removes the entry.
  if (--it->colliders > 0) return false;
  inside_.erase(it);
  return true;
}

}  // namespace dogsim
