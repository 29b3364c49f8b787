#pragma once

#include <memory>

namespace dogsim {

struct MessageArgs;

/// Something that takes messages from the message system. The system holds
/// no listener alive: one that is destroyed simply stops receiving.
class MessageListener {
 public:
  MessageListener() = default;
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;
  virtual ~MessageListener() = default;

  /// A message this listener registered for.
  virtual void OnMessage(const MessageArgs& message) = 0;

 private:
  friend class MessageSystem;
  std::shared_ptr<const bool> lifeToken_ = std::make_shared<const bool>(true);
};

}  // namespace dogsim
