#include "platform/storage/sqlite_store.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/storage/storage_fault.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> open() { return SqliteStore::openInFolder(dir.path()); }
  fs::path file() const { return dir.path() / SqliteStore::kFileName; }
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        out.push_back(entry.path());
      }
    }
    return out;
  }

  std::string contentOf(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void writeGarbageStore() {
    std::ofstream garbage(file(), std::ios::binary);
    for (int i = 0; i < 4096; ++i) garbage.put(static_cast<char>(i * 7));
  }
  std::string loggedLines() {
    std::string all;
    for (const LogLine& line : t.log().lines()) all += line.text + "\n";
    return all;
  }

  test::TempDir dir;
  test::TestEngine t;  // captures the store's log lines
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
  {
    auto store = open();
    store->setInt("GameCoins", 250);
    store->setFloat("MusicValue", 0.25f);
    store->setString("LastPlayTimestamp", "638400000000000000");
    store->setInt("Replaced", 1);
    store->setString("Replaced", "now text");
    store->setInt("Gone", 5);
    store->deleteKey("Gone");
  }
  auto store = open();
  EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  EXPECT_EQ(store->getInt("GameCoins", 200), 250);
  EXPECT_EQ(store->getFloat("MusicValue", 1.0f), 0.25f);
  EXPECT_EQ(store->getString("LastPlayTimestamp", ""), "638400000000000000");
  EXPECT_EQ(store->getString("Replaced", ""), "now text");
  EXPECT_EQ(store->getInt("Replaced", -1), -1) << "a key of another type reads the default";
  EXPECT_FALSE(store->hasKey("Gone"));
}

TEST_F(SqliteStoreTest, KeysAndTextsAreStoredLiterally) {
  const std::string key = "name'); DROP TABLE prefs; --";
  const std::string text = "it's \"quoted\"\nwith a line, 100% and ; and \xE4\xBD\xA0\xE5\xA5\xBD";
  open()->setString(key, text);
  auto store = open();
  EXPECT_EQ(store->getString(key, ""), text);
  store->setInt("Other", 1);
  EXPECT_EQ(open()->getInt("Other", 0), 1) << "the table is still there";
}

TEST_F(SqliteStoreTest, FlushLeavesEverythingInTheMainFile) {
  auto store = open();
  for (int i = 0; i < 50; ++i) store->setInt("Key" + std::to_string(i), i);
  store->flush();
  std::error_code ec;
  auto walSize = fs::file_size(fs::path(file()) += "-wal", ec);
  EXPECT_TRUE(ec || walSize == 0) << "the journal was checkpointed";
  EXPECT_EQ(open()->getInt("Key49", 0), 49);
}

TEST_F(SqliteStoreTest, AGarbageFileIsSetAsideAndTheGameStartsFresh) {
  writeGarbageStore();
  auto store = open();
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  EXPECT_FALSE(store->hasKey("GameCoins"));
  ASSERT_EQ(setAside().size(), 1u) << "the old file is kept, never deleted";
  EXPECT_EQ(fs::file_size(setAside().front()), 4096u);
  EXPECT_TRUE(t.log().containsFragment("moved to"));
  store->setInt("GameCoins", 10);
  EXPECT_EQ(open()->getInt("GameCoins", 0), 10);
}

TEST_F(SqliteStoreTest, SettingAsideNeverOverwritesAnEarlierSetAsideFile) {
  // Files set aside earlier in this second and the next, under the names a new one would take.
  auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  for (auto stamp : {now, now + 1}) {
    std::ofstream(dir.path() / (std::string(SqliteStore::kFileName) + ".corrupt-" + std::to_string(stamp)))
        << "older";
  }
  std::ofstream(file(), std::ios::binary) << std::string(4096, '\x5a');
  open();
  ASSERT_EQ(setAside().size(), 3u);
  int older = 0;
  for (const fs::path& kept : setAside()) {
    std::ifstream in(kept, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content == "older") {
      ++older;
    } else {
      EXPECT_EQ(content.size(), 4096u);
    }
  }
  EXPECT_EQ(older, 2);
}

TEST_F(SqliteStoreTest, AStoreLockedByAnotherProgramIsLeftInPlace) {
  open()->setInt("GameCoins", 500);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto whileLocked = open();
  ASSERT_NE(whileLocked, nullptr);
  EXPECT_TRUE(setAside().empty()) << "a file in use is not damaged";
  EXPECT_EQ(whileLocked->getInt("GameCoins", 200), 200);
  EXPECT_TRUE(t.log().containsFragment("in use"));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(open()->getInt("GameCoins", 0), 500);
}

TEST_F(SqliteStoreTest, AnUnusableFolderFallsBackToMemory) {
  fs::path blocked = dir.path() / "not-a-folder";
  std::ofstream(blocked) << "x";
  auto store = SqliteStore::openInFolder(blocked);
  ASSERT_NE(store, nullptr);
  store->setInt("A", 1);
  EXPECT_EQ(store->getInt("A", 0), 1);
  EXPECT_TRUE(t.log().containsFragment("will not be kept"));
}

}  // namespace
}  // namespace dogsim

namespace dogsim {
namespace {

enum class FaultMoment { Opening, Writing, Flushing };

struct FaultCase {
  const char* name;
  StorageFault fault;
  FaultMoment moment;
  /// The store before the fault: a damaged file, or a good save of 500 coins.
  bool damagedStore;
  const char* logFragment;
};

class StoreFaultTest : public SqliteStoreTest {
 protected:
  static constexpr int kSavedCoins = 500;
  static constexpr const char* kSavedTimestamp = "638400000000000000";

  void prepare(const FaultCase& c) {
    if (c.damagedStore) {
      writeGarbageStore();
      return;
    }
    open()->setInt("GameCoins", kSavedCoins);
    store = open();
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    if (c.moment == FaultMoment::Opening) store.reset();
    // The journal then holds a save, for the flush to copy into the file.
    if (c.moment == FaultMoment::Flushing) store->setString("LastPlayTimestamp", kSavedTimestamp);
  }

  void playThrough(const FaultCase& c) {
    InjectedStorageFault fault(c.fault);
    switch (c.moment) {
      case FaultMoment::Opening:
        store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "the run goes on in memory";
        break;
      case FaultMoment::Writing:
        for (int coins : {600, 700, 800}) store->setInt("GameCoins", coins);
        store->setString("LastPlayTimestamp", "638400000000000001");
        break;
      case FaultMoment::Flushing:
        store->flush();
        store->flush();
        break;
    }
    store->setInt("HungerValue", 42);
    EXPECT_EQ(store->getInt("HungerValue", 80), 42) << "the game goes on with its values in memory";
  }

  std::unique_ptr<KeyValueStore> store;
};

TEST_F(StoreFaultTest, EachFaultIsLoggedOnceAndTheLastGoodSaveIsIntactAfterwards) {
  const FaultCase cases[] = {
      {"disk full at open", StorageFault::DiskFull, FaultMoment::Opening, false, "No space left on device"},
      {"disk full at write", StorageFault::DiskFull, FaultMoment::Writing, false, "a write failed"},
      {"disk full at flush", StorageFault::DiskFull, FaultMoment::Flushing, false, "a flush failed"},
      {"unreadable by permission", StorageFault::UnreadableFiles, FaultMoment::Opening, false,
       "Permission denied"},
      {"read-only folder", StorageFault::ReadOnlyFolder, FaultMoment::Opening, false, "cannot be written"},
      {"failed rename of a damaged store", StorageFault::RenameFails, FaultMoment::Opening, true,
       "could not be set aside (Input/output error)"},
      {"damaged store in a read-only folder", StorageFault::ReadOnlyFolder, FaultMoment::Opening, true,
       "cannot be written"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    t.log().clear();
    prepare(c);
    const std::string before = c.damagedStore ? contentOf(file()) : "";
    playThrough(c);
    store.reset();
    ASSERT_EQ(t.log().lines().size(), 1u) << loggedLines();
    EXPECT_TRUE(t.log().containsFragment(c.logFragment)) << loggedLines();
    if (c.moment == FaultMoment::Opening) {
      EXPECT_TRUE(t.log().containsFragment(dir.path().string())) << "the message names where";
    }
    if (c.damagedStore) {
      EXPECT_EQ(contentOf(file()), before) << "the damaged file stays where it was, as it was";
      open();
      EXPECT_EQ(setAside().size(), 1u) << "once the fault is gone it is set aside";
      continue;
    }
    auto reopened = open();
    EXPECT_NE(dynamic_cast<SqliteStore*>(reopened.get()), nullptr);
    EXPECT_EQ(reopened->getInt("GameCoins", 200), kSavedCoins);
    if (c.moment == FaultMoment::Flushing) {
      EXPECT_EQ(reopened->getString("LastPlayTimestamp", ""), kSavedTimestamp) << "kept in the journal";
    }
    EXPECT_FALSE(reopened->hasKey("HungerValue")) << "nothing of the faulty run reached the file";
    EXPECT_TRUE(setAside().empty());
  }
}

TEST_F(SqliteStoreTest, AFolderNamedLikeTheJournalLeavesTheStoreInPlace) {
  open()->setInt("GameCoins", 500);
  fs::path journal = file();
  journal += "-wal";
  ASSERT_FALSE(fs::exists(journal)) << "a store closed cleanly has no journal";
  fs::create_directory(journal);
  auto store = open();
  EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  EXPECT_TRUE(t.log().containsFragment("Is a directory")) << loggedLines();
  EXPECT_TRUE(setAside().empty());
  store.reset();
  fs::remove(journal);
  EXPECT_EQ(open()->getInt("GameCoins", 200), 500);
}

TEST_F(SqliteStoreTest, StoredValuesAreReadWithTheirStoredTypeAndRange) {
  enum class Read { Int, Float, Text };
  struct Case {
    const char* key;
    const char* sqlValue;
    const char* expected;  // as text; null: the default, with one log line naming the key
    int type;              // as the store writes it: 0 int, 1 float, 2 text
    Read read;
  };
  const Case cases[] = {
      {"IntMax", "2147483647", "2147483647", 0, Read::Int},
      {"IntMin", "-2147483648", "-2147483648", 0, Read::Int},
      {"IntBeyond32Bits", "4294967346", nullptr, 0, Read::Int},
      {"IntJustAbove", "2147483648", nullptr, 0, Read::Int},
      {"IntHuge", "1e300", nullptr, 0, Read::Int},
      {"IntInfinite", "9e999", nullptr, 0, Read::Int},
      {"IntText", "'50'", nullptr, 0, Read::Int},
      {"IntBlob", "x'3530'", nullptr, 0, Read::Int},
      {"FloatHalf", "0.5", "0.500000", 1, Read::Float},
      {"FloatTooLarge", "1e300", nullptr, 1, Read::Float},
      {"FloatInfinite", "-9e999", nullptr, 1, Read::Float},
      {"FloatWhole", "3", nullptr, 1, Read::Float},
      {"FloatText", "'0.5'", nullptr, 1, Read::Float},
      {"TextPlain", "'638400000000000000'", "638400000000000000", 2, Read::Text},
      {"TextNumber", "638400000000000000", nullptr, 2, Read::Text},
      {"TextBlob", "x'00ff'", nullptr, 2, Read::Text},
      {"UnknownType", "1", nullptr, 7, Read::Int},
  };
  open()->setInt("Other", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  for (const Case& c : cases) {
    const std::string sql = "INSERT INTO prefs (key, type, value) VALUES ('" + std::string(c.key) + "', " +
                            std::to_string(c.type) + ", " + c.sqlValue + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);
  auto store = open();
  ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string read;
    switch (c.read) {
      case Read::Int:
        read = std::to_string(store->getInt(c.key, -7));
        break;
      case Read::Float:
        read = std::to_string(store->getFloat(c.key, -7.0f));
        break;
      case Read::Text:
        read = store->getString(c.key, "-7");
        break;
    }
    const std::string defaultText = c.read == Read::Float ? std::to_string(-7.0f) : "-7";
    EXPECT_EQ(read, c.expected != nullptr ? c.expected : defaultText);
    std::size_t naming = 0;
    for (const LogLine& line : t.log().lines()) {
      if (line.text.find("'" + std::string(c.key) + "'") != std::string::npos) ++naming;
    }
    EXPECT_EQ(naming, c.expected != nullptr ? 0u : 1u) << loggedLines();
  }
  EXPECT_EQ(store->getInt("Other", 0), 1);
  EXPECT_TRUE(setAside().empty()) << "bad values are not a damaged file";
}

TEST_F(SqliteStoreTest, ANonFiniteFloatIsRefusedAndALaterRealFailureIsStillReported) {
  auto store = open();
  store->setFloat("MusicValue", 0.25f);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    store->setFloat("MusicValue", bad);
  }
  EXPECT_EQ(store->getFloat("MusicValue", 1.0f), 0.25f) << "the key keeps its value";
  EXPECT_EQ(t.log().lines().size(), 2u) << loggedLines();
  EXPECT_TRUE(t.log().containsFragment("'MusicValue'"));
  EXPECT_TRUE(store->persistsWrites()) << "a refused value is not a failure of the store";
  {
    InjectedStorageFault fault(StorageFault::DiskFull);
    store->setInt("GameCoins", 10);
  }
  EXPECT_TRUE(t.log().containsFragment("a write failed")) << loggedLines();
  EXPECT_FALSE(store->persistsWrites());
  store.reset();
  EXPECT_EQ(open()->getFloat("MusicValue", 1.0f), 0.25f);
}

// A text read into a kept buffer is what getString returns, whatever the
// buffer held before, for both stores: texts longer and shorter than the
// last one read, an absent key and a key that holds a number.
TEST_F(SqliteStoreTest, ATextReadIntoAKeptBufferIsWhatGetStringReturns) {
  std::unique_ptr<KeyValueStore> file = open();
  MemoryStore memory;
  for (KeyValueStore* store : {file.get(), static_cast<KeyValueStore*>(&memory)}) {
    store->setString("Long", "638712345678901234");
    store->setString("Short", "7");
    store->setString("Long", "638712345678909999");
    store->setInt("Number", 3);
    std::string kept;
    for (const char* key : {"Long", "Short", "Absent", "Number", "Long"}) {
      store->readString(key, "none", kept);
      EXPECT_EQ(kept, store->getString(key, "none")) << key;
    }
    EXPECT_EQ(kept, "638712345678909999");
  }
}

TEST(MemoryStore, RefusesANonFiniteFloatAsTheFileStoreDoes) {
  test::TestEngine t;
  MemoryStore store;
  store.setFloat("PlayerCurrentExp", 12.5f);
  store.setFloat("PlayerCurrentExp", std::nanf(""));
  EXPECT_EQ(store.getFloat("PlayerCurrentExp", 0.0f), 12.5f);
  EXPECT_TRUE(t.log().containsFragment("'PlayerCurrentExp'"));
}

}  // namespace
}  // namespace dogsim
