#include "platform/quest/message_sender.h"

#include "platform/engine/log.h"
#include "platform/quest/message_system.h"

namespace dogsim {

void MessageSender::sendMessage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= messagesToSend.size()) {
    Log::warning("MessageSender on " + name() + ": no message " + std::to_string(index) + " of " +
                 std::to_string(messagesToSend.size()));
    return;
  }
  MessageSystem* messages = MessageSystem::current();
  if (messages == nullptr) return;
  const MessageToSend& entry = messagesToSend[static_cast<std::size_t>(index)];
  std::vector<MessageValue> values;
  if (!std::holds_alternative<std::monostate>(entry.value)) values.push_back(entry.value);
  messages->send(MessageArgs{&gameObject(), entry.message, entry.parameter, std::move(values)});
}

}  // namespace dogsim
