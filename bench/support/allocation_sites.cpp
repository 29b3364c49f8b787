#include "support/allocation_sites.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>

namespace dogsim::bench {
namespace {

constexpr int kDepth = 40;
// The allocator's own frames and operator new are skipped.
constexpr int kSkipped = 3;
constexpr std::size_t kCapacity = 1 << 16;

struct Stack {
  std::array<void*, kDepth> frames{};
  int depth = 0;
};

// Fixed storage: the recorder must not allocate while it records.
std::array<Stack, kCapacity> g_stacks;
std::atomic<std::size_t> g_recorded{0};
std::atomic<bool> g_recording{false};
thread_local bool t_inside = false;

std::string describe(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  auto offset =
      reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%zx", static_cast<std::size_t>(offset));
  std::string command = "addr2line -f -C -p -e '" + std::string(info.dli_fname) + "' " + hex;
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) text += line;
    pclose(pipe);
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.empty() ? std::string(info.dli_fname) : text;
}

}  // namespace

void startRecordingAllocationSites() {
  // The first backtrace loads the unwinder, which allocates.
  void* warm[1];
  backtrace(warm, 1);
  g_recorded = 0;
  g_recording = true;
}

void stopRecordingAllocationSites() { g_recording = false; }

void recordAllocationSite() {
  if (!g_recording.load(std::memory_order_relaxed) || t_inside) return;
  t_inside = true;
  std::size_t slot = g_recorded.fetch_add(1);
  if (slot < kCapacity) {
    void* frames[kDepth + kSkipped];
    int depth = backtrace(frames, kDepth + kSkipped);
    Stack& stack = g_stacks[slot];
    stack.depth = std::max(0, depth - kSkipped);
    std::copy(frames + kSkipped, frames + kSkipped + stack.depth, stack.frames.begin());
  }
  t_inside = false;
}

void printAllocationSites(std::FILE* out) {
  std::size_t count = std::min(g_recorded.load(), kCapacity);
  std::map<std::vector<void*>, int> sites;
  for (std::size_t i = 0; i < count; ++i) {
    const Stack& stack = g_stacks[i];
    ++sites[std::vector<void*>(stack.frames.begin(), stack.frames.begin() + stack.depth)];
  }
  std::vector<std::pair<int, std::vector<void*>>> ordered;
  ordered.reserve(sites.size());
  for (const auto& [frames, n] : sites) ordered.emplace_back(n, frames);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::map<void*, std::string> names;
  for (const auto& [n, frames] : ordered) {
    std::fprintf(out, "%d allocations:\n", n);
    for (void* frame : frames) {
      auto [it, added] = names.try_emplace(frame);
      if (added) it->second = describe(frame);
      std::fprintf(out, "    %s\n", it->second.c_str());
      // The benchmark library's own frames below the benchmark say nothing.
      if (it->second.rfind("dogsim::(anonymous namespace)::BM_", 0) == 0) break;
    }
  }
}

}  // namespace dogsim::bench
