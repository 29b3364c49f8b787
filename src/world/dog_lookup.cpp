#include "world/dog_lookup.h"

#include "core/game_layers.h"
#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/quest/message_sender.h"

namespace dogsim {

PlayerMoveController* DogControllerOf(const Collider& other) {
  if (!other.gameObject().compareTag(GameTags::Player)) return nullptr;
  return other.transform().root().gameObject().getComponentInChildren<PlayerMoveController>();
}

void SendQuestMessage(const Component& from, int index) {
  if (auto* sender = from.getComponent<MessageSender>()) sender->sendMessage(index);
}

}  // namespace dogsim
