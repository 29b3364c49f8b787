/*
 * Feeds FrameStats known frame times in seconds and checks the figures it derives, for a run with
 * a warm-up and for very short ones.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace dogsim {
namespace {

TEST(FrameStatsTest, FiguresSkipTheWarmUpFrames) {
  FrameStats stats;
  for (std::size_t i = 0; i < FrameStats::kWarmUpFrames; ++i) stats.add(1.0);  // start-up stalls
  // Times of 1 to 100 ms make the figures easy to derive: the 90th percentile is 90 ms and the
  // mean (1 + 100) / 2 = 50.5 ms. A one-second stall that was counted would raise the maximum to
  // 1.0.
  for (int i = 1; i <= 100; ++i) stats.add(i / 1000.0);
  EXPECT_DOUBLE_EQ(stats.median(), 0.050);
  EXPECT_DOUBLE_EQ(stats.percentile90(), 0.090);
  EXPECT_DOUBLE_EQ(stats.percentile99(), 0.099);
  EXPECT_DOUBLE_EQ(stats.maximum(), 0.100);
  EXPECT_NEAR(stats.mean(), 0.0505, 1e-12);
  EXPECT_EQ(
      stats.summary(),
      "frame time: median 50.00 ms, 99th percentile 99.00 ms (100 frames); mean 50.50 ms, 90th percentile "
      "90.00 ms, max 100.00 ms");
}

TEST(FrameStatsTest, ShortRunsKeepEveryFrame) {
  // p99 also serves as the expected maximum, as both are the largest value in runs this short.
  const struct {
    std::vector<double> frames;
    double median;
    double p99;
  } cases[] = {
      {{}, 0.0, 0.0},
      {{0.016}, 0.016, 0.016},
      {{0.010, 0.030, 0.020}, 0.020, 0.030},
  };
  for (const auto& c : cases) {
    FrameStats stats;
    for (double f : c.frames) stats.add(f);
    EXPECT_DOUBLE_EQ(stats.median(), c.median);
    EXPECT_DOUBLE_EQ(stats.percentile99(), c.p99);
    EXPECT_DOUBLE_EQ(stats.maximum(), c.p99);
  }
}

}  // namespace
}  // namespace dogsim
