/*
 * Makes placements whose tune callback sets up the placed object; each callback owns its values,
 * since it runs after these functions have returned.
 */
#include "content/maps/map_placements.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "world/navigation_marker.h"
#include "world/sky_manager.h"

namespace dogsim::map_placements {

Placement sky(int startHour) {
  Placement placement("World/Sky", {0.0f, 0.0f});
  placement.tune = [startHour](GameObject& object) {
    if (auto* manager = object.getComponent<SkyManager>()) manager->startHour = startHour;
  };
  return placement;
}

Placement markerTowards(std::string targetName, Vector2 position) {
  Placement placement("World/NavMarker", position);
  // The name is looked up when the callback runs, not here; without a marker or a target,
  // SetTarget is not called.
  placement.tune = [name = std::move(targetName)](GameObject& object) {
    auto* marker = object.getComponent<NavigationMarker>();
    GameObject* target = GameObject::find(name);
    if (marker != nullptr && target != nullptr) marker->SetTarget(&target->transform());
  };
  return placement;
}

}  // namespace dogsim::map_placements
