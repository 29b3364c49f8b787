#include "platform/quest/message_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/quest/message_listener.h"

namespace dogsim {

MessageSystem::MessageSystem(Engine& /*engine*/) {}

MessageSystem* MessageSystem::current() {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? &engine->module<MessageSystem>() : nullptr;
}

void MessageSystem::addListener(MessageListener& listener, std::string message, std::string parameter) {
  if (nesting_ == 0) compact();
  for (const Entry& entry : entries_) {
    if (!entry.removed && entry.listener == &listener && !entry.alive.expired() && entry.message == message &&
        entry.parameter == parameter) {
      return;
    }
  }
  entries_.push_back({&listener, listener.lifeToken_, std::move(message), std::move(parameter)});
}

void MessageSystem::removeListener(MessageListener& listener, std::string_view message,
                                   std::string_view parameter) {
  markRemoved(listener, &message, &parameter);
}

void MessageSystem::removeListener(MessageListener& listener) { markRemoved(listener, nullptr, nullptr); }

void MessageSystem::markRemoved(const MessageListener& listener, const std::string_view* message,
                                const std::string_view* parameter) {
  for (Entry& entry : entries_) {
    if (entry.listener != &listener) continue;
    if (message != nullptr && (entry.message != *message || entry.parameter != *parameter)) continue;
    entry.removed = true;
  }
  if (nesting_ == 0) compact();
}

void MessageSystem::compact() {
  std::erase_if(entries_, [](const Entry& entry) { return entry.removed || entry.alive.expired(); });
}

bool MessageSystem::matches(const Entry& entry, const MessageArgs& message) {
  return !entry.removed && entry.message == message.message &&
         (entry.parameter.empty() || entry.parameter == message.parameter);
}

void MessageSystem::send(const MessageArgs& message) {
  if (nesting_ >= kMaxNesting) {
    Log::warning("MessageSystem: dropped \"" + message.message + "\" (" + message.parameter +
                 "): messages nest deeper than " + std::to_string(kMaxNesting));
    return;
  }
  if (nesting_ == 0) compact();
  ++nesting_;
  // Entries added while delivering lie past this end and hear the next message.
  const std::size_t end = entries_.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (!matches(entries_[i], message)) continue;
    std::shared_ptr<const bool> alive = entries_[i].alive.lock();
    if (alive) entries_[i].listener->OnMessage(message);
  }
  if (--nesting_ == 0) compact();
}

void MessageSystem::send(std::string message, std::string parameter, std::vector<MessageValue> values) {
  send(MessageArgs{nullptr, std::move(message), std::move(parameter), std::move(values)});
}

std::size_t MessageSystem::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
    return !entry.removed && !entry.alive.expired();
  }));
}

}  // namespace dogsim
