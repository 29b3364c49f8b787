/*
 * Checks that a drive odometer reports whole metres of level travel and leaves out jumps and
 * restarts.
 */
#include "world/drive_odometer.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "platform/engine/event_subscriptions.h"
#include "support/test_engine.h"

namespace dogsim::test {
namespace {

TEST(DriveOdometer, SmallStepsAddUpToWholeMetresAndJumpsAreNotDriving) {
  TestEngine t;
  std::vector<float> reported;
  EventSubscriptions listen;
  listen.add(GameEvents::OnDriveDistance, [&](float meters) { reported.push_back(meters); });
  DriveOdometer odometer;
  // 26 positions make 25 steps of 0.1 m, so 2.5 m: two reports and half a metre kept. The climb of
  // 3 m a step must not count.
  for (int step = 0; step <= 25; ++step) {
    const auto s = static_cast<float>(step);
    odometer.MovedTo({0.1f * s, 3.0f * s, 0.0f});
  }
  EXPECT_EQ(reported, (std::vector<float>{1.0f, 1.0f})) << "2.5 m level in steps of 0.1 m, height ignored";
  odometer.MovedTo({100.0f, 0.0f, 0.0f});
  odometer.Restart();
  odometer.MovedTo({0.0f, 0.0f, 50.0f});
  // The 0.5 m kept from before plus this 0.6 m makes 1.1 m and gives the third report.
  odometer.MovedTo({0.0f, 0.0f, 50.6f});
  EXPECT_EQ(reported, (std::vector<float>{1.0f, 1.0f, 1.0f})) << "a teleport and a restart count nothing";
}

}  // namespace
}  // namespace dogsim::test
