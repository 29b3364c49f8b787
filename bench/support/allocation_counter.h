#pragma once

namespace dogsim::bench {

/// Heap allocations made through operator new by the whole process so far.
long long allocationCount();

}  // namespace dogsim::bench
