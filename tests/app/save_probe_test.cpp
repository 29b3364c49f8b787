/*
 * Checks that SaveProbe prints a "saved" line just for counts that a file store has kept. The
 * tests run afterFrame against a store, with a temporary file as the probe's output, and read the
 * printed lines back through reported().
 */
#include "app/save_probe.h"

#include <gtest/gtest.h>

#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage_fault.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

class SaveProbeTest : public ::testing::Test {
 protected:
  SaveProbeTest() : out(std::tmpfile()) {}
  ~SaveProbeTest() override { std::fclose(out); }

  std::vector<std::string> reported() {
    // The probe writes to this same stream, so the position has to return to the start; C also
    // requires repositioning between writing and reading.
    std::rewind(out);
    std::vector<std::string> lines;
    char line[64];
    while (std::fgets(line, sizeof line, out) != nullptr) lines.emplace_back(line);
    return lines;
  }

  test::TempDir dir;
  test::TestEngine t;
  std::FILE* out;
};

TEST_F(SaveProbeTest, ReportsEachCountThatTheFileHoldsAndCountsOnOverRuns) {
  {
    auto store = SqliteStore::openInFolder(dir.path());
    SaveProbe probe(out);
    for (int frame = 0; frame < 12; ++frame) probe.afterFrame(*store);
    // Opens the file a second time, so the count is read through a store other than the one that
    // wrote it.
    auto reader = SqliteStore::open(dir.path() / SqliteStore::kFileName);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getInt(SaveProbe::kKey, 0), 12) << "what was reported is in the file";
  }
  auto store = SqliteStore::openInFolder(dir.path());
  SaveProbe(out).afterFrame(*store);
  std::vector<std::string> lines = reported();
  // Twelve lines from the first probe and one from the second, which carries on from the stored 12
  // instead of starting again at 1.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front(), "saved 1\n");
  EXPECT_EQ(lines.back(), "saved 13\n");
}

TEST_F(SaveProbeTest, ReportsNothingThatNoFileKeeps) {
  MemoryStore memory;
  SaveProbe(out).afterFrame(memory);
  auto store = SqliteStore::openInFolder(dir.path());
  {
    InjectedStorageFault fault(StorageFault::DiskFull);
    SaveProbe(out).afterFrame(*store);
  }
  SaveProbe(out).afterFrame(*store);
  EXPECT_TRUE(reported().empty()) << "a store that failed once may have lost any write since";
}

}  // namespace
}  // namespace dogsim
