/*
 * Forwards a quest message index to the object's MessageSender; the component overload only finds
 * its object first, so both take the same path.
 */
#include "world/quest_message.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/quest/message_sender.h"

namespace dogsim {

void SendQuestMessage(const GameObject& object, int index) {
  if (auto* sender = object.getComponent<MessageSender>()) sender->sendMessage(index);
}

void SendQuestMessage(const Component& from, int index) { SendQuestMessage(from.gameObject(), index); }

}  // namespace dogsim
