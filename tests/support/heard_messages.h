#pragma once

#include <string>
#include <vector>

#include "platform/quest/message_args.h"
#include "platform/quest/message_listener.h"
#include "platform/quest/message_system.h"

namespace dogsim::test {

/// Listens to one quest message text and keeps each parameter it heard.
class HeardMessages final : public MessageListener {
 public:
  explicit HeardMessages(std::string message) {
    MessageSystem::current()->addListener(*this, std::move(message));
  }
  void OnMessage(const MessageArgs& message) override { parameters.push_back(message.parameter); }

  std::vector<std::string> parameters;
};

}  // namespace dogsim::test
