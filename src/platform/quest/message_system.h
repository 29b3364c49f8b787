#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/quest/message_args.h"

namespace dogsim {

class Engine;
class MessageListener;

/// Delivers messages to the listeners registered for their text and
/// parameter, at once and in the order the listeners registered. A listener
/// may register, remove listeners or send while a message is delivered:
/// one removed is not called again, one added hears the next message.
class MessageSystem final : public EngineModule {
 public:
  /// Messages sent from inside listeners nest; deeper than this, a message
  /// is dropped with a log line, so two listeners that answer each other
  /// cannot recurse without end.
  static constexpr int kMaxNesting = 32;

  explicit MessageSystem(Engine& engine);

  /// The running engine's message system (created on first use); null without an engine.
  static MessageSystem* current();

  /// Registers for messages of that text whose parameter equals
  /// `parameter`; an empty parameter takes every parameter. Registering the
  /// same pair twice has no further effect.
  void addListener(MessageListener& listener, std::string message, std::string parameter = {});
  void removeListener(MessageListener& listener, std::string_view message, std::string_view parameter);
  /// Removes the listener from every message.
  void removeListener(MessageListener& listener);

  void send(const MessageArgs& message);
  void send(std::string message, std::string parameter, std::vector<MessageValue> values = {});

  /// Registrations of listeners that still exist.
  std::size_t listenerCount() const;

 private:
  struct Entry {
    MessageListener* listener;
    std::weak_ptr<const bool> alive;
    std::string message;
    std::string parameter;
    bool removed = false;
  };

  static bool matches(const Entry& entry, const MessageArgs& message);
  void markRemoved(const MessageListener& listener, const std::string_view* message,
                   const std::string_view* parameter);
  void compact();

  std::vector<Entry> entries_;
  int nesting_ = 0;
};

}  // namespace dogsim
