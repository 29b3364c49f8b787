#include "platform/storage/pending_import.h"

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/sqlite_store.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

constexpr int kOldCoins = 7;
constexpr int kImportedCoins = 420;

// A store file holding only these coins, closed cleanly.
void storeAt(const fs::path& file, int coins) {
  std::unique_ptr<SqliteStore> store = SqliteStore::open(file);
  ASSERT_NE(store, nullptr) << file;
  store->setInt("GameCoins", coins);
  store->flush();
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

int countStartingWith(const std::set<std::string>& names, const std::string& prefix) {
  int n = 0;
  for (const std::string& name : names) n += name.starts_with(prefix) ? 1 : 0;
  return n;
}

// The files a crash leaves at each point of an import, and the coins the
// next start must find.
struct CrashLayout {
  const char* when;
  bool oldStore;
  bool oldStoreAside;
  bool halfWritten;
  bool whole;
  int coinsAfterStart;
  int asidesAfterStart;
};

class PendingImportTest : public ::testing::TestWithParam<CrashLayout> {
 protected:
  fs::path storeFile() const { return dir.path() / SqliteStore::kFileName; }

  test::TestEngine engine;
  test::TempDir dir;
};

TEST_P(PendingImportTest, TheNextStartFinishesOrRollsBackAndNothingIsLost) {
  const CrashLayout& c = GetParam();
  SCOPED_TRACE(c.when);
  if (c.oldStore) storeAt(storeFile(), kOldCoins);
  if (c.oldStoreAside) storeAt(dir.path() / "prefs.sqlite3.before-import-1766620000", kOldCoins);
  if (c.halfWritten) storeAt(PendingImport::writingFile(storeFile()), kImportedCoins);
  if (c.whole) storeAt(PendingImport::readyFile(storeFile()), kImportedCoins);

  const std::unique_ptr<KeyValueStore> store = SqliteStore::openInFolder(dir.path());
  EXPECT_TRUE(store->persistsWrites());
  EXPECT_EQ(store->getInt("GameCoins", -1), c.coinsAfterStart);
  const std::set<std::string> names = namesIn(dir.path());
  EXPECT_EQ(names.count("prefs.sqlite3.importing"), 0u);
  EXPECT_EQ(names.count("prefs.sqlite3.imported"), 0u);
  EXPECT_EQ(countStartingWith(names, "prefs.sqlite3.before-import-"), c.asidesAfterStart);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, PendingImportTest,
    ::testing::Values(
        CrashLayout{"while the import was written", true, false, true, false, kOldCoins, 0},
        CrashLayout{"before the old save moved aside", true, false, false, true, kImportedCoins, 1},
        CrashLayout{"between moving the old save aside and the new one in", false, true, false, true,
                    kImportedCoins, 1},
        CrashLayout{"into an empty folder before the new one moved in", false, false, false, true,
                    kImportedCoins, 0},
        // The layout an earlier build left: it wrote the whole import under
        // the writing name and moved the old store aside before moving it in.
        CrashLayout{"an earlier build's import between its moves", false, true, true, false, kOldCoins, 0},
        CrashLayout{"no import at all", true, false, false, false, kOldCoins, 0}));

TEST(PendingImportNewest, OfSeveralStoresSetAsideTheNewestComesBack) {
  test::TestEngine engine;
  test::TempDir dir;
  const fs::path storeFile = dir.path() / SqliteStore::kFileName;
  storeAt(dir.path() / "prefs.sqlite3.before-import-1766600000", 1);
  storeAt(dir.path() / "prefs.sqlite3.before-import-1766620000", 2);
  storeAt(dir.path() / "prefs.sqlite3.before-import-1766620000-1", 3);
  storeAt(PendingImport::writingFile(storeFile), kImportedCoins);

  const TransferOutcome outcome = PendingImport::settle(storeFile);
  EXPECT_TRUE(outcome.done) << outcome.message;
  EXPECT_NE(outcome.message.find("before-import-1766620000-1 is back"), std::string::npos) << outcome.message;
  EXPECT_EQ(SqliteStore::open(storeFile)->getInt("GameCoins", -1), 3);
}

}  // namespace
}  // namespace dogsim
