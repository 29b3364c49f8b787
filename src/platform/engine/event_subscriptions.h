#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace dogsim {

/// Listeners a component adds to events that outlive it, removed together
/// when cleared or destroyed.
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { clear(); }

  template <typename... Args>
  void add(Event<Args...>& event, typename Event<Args...>::Listener listener) {
    const auto handle = event.add(std::move(listener));
    removers_.emplace_back([&event, handle] { event.remove(handle); });
  }

  void clear() {
    for (const auto& remove : removers_) remove();
    removers_.clear();
  }

 private:
  std::vector<std::function<void()>> removers_;
};

}  // namespace dogsim
