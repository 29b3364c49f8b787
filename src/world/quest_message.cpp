#include "world/quest_message.h"

#include "platform/engine/component.h"
#include "platform/quest/message_sender.h"

namespace dogsim {

void SendQuestMessage(const Component& from, int index) {
  if (auto* sender = from.getComponent<MessageSender>()) sender->sendMessage(index);
}

}  // namespace dogsim
