#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The benchmark binary replaces the global allocation functions to count
// every allocation, so a benchmark can tell how many a stretch of frames makes.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }

namespace dogsim::bench {

long long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace dogsim::bench
