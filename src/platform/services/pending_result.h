#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/routine.h"

namespace dogsim {

/// The result of an asynchronous service call. The service fills it once,
/// on the main thread; a routine waits for it with
///
///   HttpResponse answer = co_await http.send(request);
///
/// and resumes in the routine pass of the frame in which it was filled.
/// Copies share one result.
template <typename T>
class PendingResult {
 public:
  PendingResult() : state_(std::make_shared<std::optional<T>>()) {}

  bool done() const { return state_->has_value(); }
  /// Only once done.
  const T& value() const { return **state_; }
  /// Called by the service; later calls are ignored.
  void complete(T value) const {
    if (!done()) *state_ = std::move(value);
  }

  struct Awaiter {
    std::shared_ptr<std::optional<T>> state;
    bool await_ready() const noexcept { return state->has_value(); }
    void await_suspend(Routine::Handle routine) {
      routine.promise().wait = {RoutineWait::Phase::Frame, [s = state] { return s->has_value(); }};
    }
    T await_resume() const { return **state; }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<std::optional<T>> state_;
};

}  // namespace dogsim
