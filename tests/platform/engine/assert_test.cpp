#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace dogsim {
namespace {

#if defined(DOGSIM_ENABLE_ASSERTS)

class BrokenInvariant : public ::testing::Test {
 protected:
  // The child process re-runs the test up to the failing statement, which
  // keeps it safe beside the sanitizers' threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(BrokenInvariant, AbortsWithTheMessageAndWhereItHappened) {
  EXPECT_DEATH(Engine::current(), "engine\\.cpp:[0-9]+: assertion failed: .*no engine running");
  EXPECT_DEATH(*Ref<GameObject>(), "assertion failed: .*dereferencing an empty Ref");
}

#else

TEST(BrokenInvariant, IsNotCheckedInReleaseBuilds) {
  bool evaluated = false;
  DOGSIM_ASSERT((evaluated = true), "never evaluated");
  EXPECT_FALSE(evaluated);
}

#endif

}  // namespace
}  // namespace dogsim
