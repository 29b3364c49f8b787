#pragma once

#include <chrono>
#include <functional>

#include "support/test_engine.h"

namespace dogsim::test {

/// Steps frames until `condition` holds, for work that finishes off the main
/// thread (network answers); gives up after `limit` of real time. True when
/// the condition came to hold.
bool framesUntil(TestEngine& engine, const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace dogsim::test
