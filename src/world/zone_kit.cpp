/*
 * Recognises the dog by the tag on the collider's own object, not on its root, and passes quest
 * messages to the item's MessageSender if there is one.
 */
#include "world/zone_kit.h"

#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/quest/message_sender.h"

namespace dogsim::zone_kit {

bool IsDog(const Collider& other) { return other.gameObject().compareTag(GameTags::Player); }

void SendMessage(const Component& item, int index) {
  if (MessageSender* sender = item.getComponent<MessageSender>()) sender->sendMessage(index);
}

}  // namespace dogsim::zone_kit
