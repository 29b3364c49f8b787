#include "platform/storage/data_folder_lock.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
  test::TempDir dir;
  test::TempDir otherDir;
  auto first = std::make_unique<DataFolderLock>(dir.path() / "data");
  EXPECT_EQ(first->state(), State::Held) << "a missing folder is made";
  EXPECT_EQ(DataFolderLock(dir.path() / "data").state(), State::InUse);
  EXPECT_EQ(DataFolderLock(otherDir.path()).state(), State::Held) << "other folders are free";
  first.reset();
  EXPECT_EQ(DataFolderLock(dir.path() / "data").state(), State::Held);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileIsReportedAndHoldsNothing) {
  test::TempDir dir;
  test::TestEngine t;
  const std::filesystem::path notAFolder = dir.path() / "not-a-folder";
  std::ofstream(notAFolder) << "x";
  EXPECT_EQ(DataFolderLock(notAFolder).state(), State::Unavailable);
  EXPECT_TRUE(t.log().containsFragment("cannot lock " + (notAFolder / DataFolderLock::kFileName).string()));
}

}  // namespace
}  // namespace dogsim
