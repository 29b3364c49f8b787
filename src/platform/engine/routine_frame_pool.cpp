#include "platform/engine/routine_frame_pool.h"

#include <array>
#include <new>

#if defined(__has_include) && __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace dogsim {
namespace {

constexpr std::size_t kGranule = 64;
// Frames above this size are rare and go straight to the heap.
constexpr std::size_t kClassCount = 32;

struct FreeBlock {
  FreeBlock* next;
};

/// One free list per size class; the blocks go back to the heap when the thread ends.
class FreeLists {
 public:
  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  ~FreeLists() {
    for (std::size_t c = 0; c < kClassCount; ++c) {
      while (void* block = pop(c)) ::operator delete(block);
    }
  }

  void* pop(std::size_t sizeClass) {
    FreeBlock* block = heads_[sizeClass];
    if (block == nullptr) return nullptr;
    ASAN_UNPOISON_MEMORY_REGION(block, bytesOf(sizeClass));
    heads_[sizeClass] = block->next;
    return block;
  }

  void push(std::size_t sizeClass, void* frame) {
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = heads_[sizeClass];
    heads_[sizeClass] = block;
    // A routine's frame read after it ended is a fault the sanitizer still catches.
    ASAN_POISON_MEMORY_REGION(block, bytesOf(sizeClass));
  }

  static std::size_t bytesOf(std::size_t sizeClass) { return (sizeClass + 1) * kGranule; }

 private:
  std::array<FreeBlock*, kClassCount> heads_{};
};

thread_local FreeLists t_lists;

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* RoutineFramePool::take(std::size_t size) {
  const std::size_t sizeClass = classOf(size);
  if (sizeClass >= kClassCount) return ::operator new(size);
  if (void* block = t_lists.pop(sizeClass)) return block;
  return ::operator new(FreeLists::bytesOf(sizeClass));
}

void RoutineFramePool::give(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = classOf(size);
  if (sizeClass >= kClassCount) {
    ::operator delete(frame);
    return;
  }
  t_lists.push(sizeClass, frame);
}

}  // namespace dogsim
