#pragma once

#include <cstdio>

namespace dogsim::bench {

/// While recording, every counted allocation keeps its call stack, so a
/// benchmark can say where its allocations come from (set
/// DOGSIM_ALLOCATION_SITES=1 to have the steady-frame benchmarks print them).
void startRecordingAllocationSites();
void stopRecordingAllocationSites();

/// Called by the counting allocator for each allocation.
void recordAllocationSite();

/// Prints the recorded sites, most frequent first, with their stacks.
void printAllocationSites(std::FILE* out);

}  // namespace dogsim::bench
