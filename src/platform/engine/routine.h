#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace dogsim {

class Behaviour;

/// What a suspended routine waits for before it resumes.
struct RoutineWait {
  enum class Phase { Frame, EndOfFrame };
  Phase phase = Phase::Frame;
  /// Null resumes at the next pass of the phase.
  std::function<bool()> ready;
};

/// A routine: a C++20 coroutine owned by a behaviour and resumed by the
/// engine once a frame (after Update) when what it awaits has happened.
///
///   Routine Blink() { for (;;) { co_await WaitForSeconds(0.5f); toggle(); } }
///   startRoutine(Blink());
///
/// Destroying or deactivating the owner stops it; its locals are destroyed.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Behaviour* owner = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are recycled (see RoutineFramePool).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  /// `co_await Child()` inside a routine runs the child under the same owner
  /// and resumes once it has finished.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{release()}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// An identifier of a started routine, for stopping it.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

/// Base of the awaitables below: records the wait on the routine's promise.
struct RoutineAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Resumes once `seconds` of game (scaled) time have passed.
RoutineAwaitable WaitForSeconds(float seconds);
/// Resumes once `seconds` of real time have passed.
RoutineAwaitable WaitForSecondsRealtime(float seconds);
/// Resumes in the next frame.
RoutineAwaitable NextFrame();
/// Resumes at the end of this frame, once it has been drawn.
RoutineAwaitable EndOfFrame();
/// Resumes in the first frame in which the condition holds (checked once a frame).
RoutineAwaitable WaitUntil(std::function<bool()> condition);
RoutineAwaitable WaitWhile(std::function<bool()> condition);

}  // namespace dogsim
