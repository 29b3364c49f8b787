/*
 * Runs real game processes on a temporary data folder to check that a second copy is turned away
 * while the first one runs, and that a killed copy leaves the folder free. Waiting for "saved 1"
 * makes sure the first copy is up before the test goes on.
 */
#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "platform/storage/data_folder_lock.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace dogsim {
namespace {

std::vector<std::string> headlessArguments(const test::TempDir& dir, std::vector<std::string> more) {
  std::vector<std::string> arguments{"--headless", "--data-dir", dir.path().string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(SingleCopy, ASecondCopyOnAFolderInUseSaysSoAndExits) {
  test::TempDir dir;
  test::GameProcess first(headlessArguments(dir, {"--save-probe"}));
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.readUntil("saved 1")) << "the first copy runs and saves";
  test::GameProcess second(headlessArguments(dir, {"--frames", "5"}));
  const std::string said = second.readToEnd();
  EXPECT_EQ(second.wait(), kDataFolderInUseExitCode);
  EXPECT_NE(said.find("the data folder " + dir.path().string() + " is in use"), std::string::npos) << said;
}

TEST(SingleCopy, AKilledCopyNeverBlocksTheNextStart) {
  test::TempDir dir;
  {
    test::GameProcess killed(headlessArguments(dir, {"--save-probe"}));
    ASSERT_TRUE(killed.readUntil("saved 1"));
    // Shows that the folder is held just before the kill, so the later start succeeds because the
    // process ended.
    EXPECT_EQ(DataFolderLock(dir.path()).state(), DataFolderLock::State::InUse);
    killed.killNow();
    EXPECT_EQ(killed.wait(), -1);
  }
  test::GameProcess next(headlessArguments(dir, {"--frames", "5"}));
  next.readToEnd();
  // A normal exit gives 0, unlike the -1 expected after the kill.
  EXPECT_EQ(next.wait(), 0);
}

}  // namespace
}  // namespace dogsim
