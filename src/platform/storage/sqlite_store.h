#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/memory_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dogsim {

/// The desktop store: one SQLite file (WAL journal). Every value is read
/// into memory when the file opens and served from there, since some are
/// read every frame; every write is committed to the file at once; flush
/// checkpoints the journal so the writes are durable.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  /// How long opening and writing wait for another program's lock on the file.
  static constexpr int kBusyTimeoutMs = 500;

  /// Opens (or creates) the store file in `folder`. Only a file that SQLite
  /// finds damaged is moved aside (never deleted), with a warning, and a
  /// fresh one takes its place. Any other failure (a full disk, no
  /// permission, a file in use) leaves the file as it is for the next run
  /// and returns a memory store, with a warning naming the cause, so the
  /// game still runs.
  static std::unique_ptr<KeyValueStore> openInFolder(const std::filesystem::path& folder);
  /// Opens exactly this file; null when it cannot be opened or read.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
  float getFloat(std::string_view key, float defaultValue) const override;
  std::string getString(std::string_view key, std::string_view defaultValue) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;
  bool persistsWrites() const override { return !failureReported_; }

 private:
  /// A store, or the SQLite result code and the cause of its failure.
  struct Opening {
    std::unique_ptr<SqliteStore> store;
    int failure = 0;
    std::string cause;
  };

  explicit SqliteStore(sqlite3* db);
  static Opening attempt(const std::filesystem::path& file);
  /// Gets the opened file ready for use: journal, checks, table, values.
  bool ready();
  /// Records the first failure of getting ready; false.
  bool fail(int failure, std::string cause);
  /// `ok`, recording the connection's last failure when false.
  bool passed(bool ok);
  bool opensForWriting();
  bool passesQuickCheck();
  bool prepare();
  bool loadAll();
  void writeRow(std::string_view key, const MemoryStore::Value& value);
  /// Logs the first failed statement of the run only, so a full disk does not flood the log.
  void reportFailure(const char* what);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  MemoryStore cache_;
  bool failureReported_ = false;
  int openFailure_ = 0;
  std::string openFailureCause_;
};

}  // namespace dogsim
