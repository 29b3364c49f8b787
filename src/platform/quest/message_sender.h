#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/quest/message_args.h"

namespace dogsim {

/// A message a scene object is set up to send: its text, its parameter and
/// one value (nothing by default).
struct MessageToSend {
  std::string message{};
  std::string parameter{};
  MessageValue value{};
};

/// The message-sending component of a scene object (an animal, a car, a
/// trigger volume): the scene lists its messages, and the object's
/// behaviour sends them by position.
class MessageSender final : public Component {
 public:
  std::vector<MessageToSend> messagesToSend{};

  /// Sends the message at `index` (from 0) to the message system, with this
  /// object as sender. An index outside the list is logged and nothing is
  /// sent.
  void sendMessage(int index);
};

}  // namespace dogsim
