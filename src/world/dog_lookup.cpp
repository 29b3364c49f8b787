/*
 * Checks the collider's own tag, then climbs to the root and searches down, since the controller
 * may sit on another branch than the collider.
 */
#include "world/dog_lookup.h"

#include "core/game_layers.h"
#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace dogsim {

PlayerMoveController* DogControllerOf(const Collider& other) {
  if (!other.gameObject().compareTag(GameTags::Player)) return nullptr;
  return other.transform().root().gameObject().getComponentInChildren<PlayerMoveController>();
}

}  // namespace dogsim
