#pragma once

/// DOGSIM_ASSERT(condition, message) states an invariant of the code, never a
/// check of input: bad input is logged and given a safe value instead. In
/// debug builds a broken invariant logs the message with its file and line
/// and aborts, so the fault shows where it happens; in release builds the
/// condition is not evaluated.

namespace dogsim::detail {

[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace dogsim::detail

#if defined(DOGSIM_ENABLE_ASSERTS)
#define DOGSIM_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)     \
               : ::dogsim::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define DOGSIM_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
