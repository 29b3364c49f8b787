#include "platform/storage/sqlite_store.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/engine/log.h"
#include "platform/storage/fault_vfs.h"
#include "platform/storage/pending_import.h"
#include "platform/storage/store_files.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

enum ValueType : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL)";

constexpr const char* kNotKept = "progress of this run will not be kept.";

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int primary(int result) { return result & 0xff; }

bool isBusy(int result) { return primary(result) == SQLITE_BUSY || primary(result) == SQLITE_LOCKED; }

// Only these mean the file itself is bad; every other failure says nothing
// about what the file holds.
bool isDamage(int result) { return primary(result) == SQLITE_CORRUPT || primary(result) == SQLITE_NOTADB; }

// SQLite's message, with the system's reason where the failure came from the system.
std::string describe(sqlite3* db) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
  const int result = db != nullptr ? primary(sqlite3_extended_errcode(db)) : SQLITE_NOMEM;
  const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
  if ((result == SQLITE_CANTOPEN || result == SQLITE_IOERR) && systemError != 0) {
    text += ": " + std::generic_category().message(systemError);
  }
  return text;
}

// A folder that cannot be written explains any failure in it better than
// the message of the file operation that met it.
std::string causeIn(const fs::path& folder, const std::string& cause) {
  if (StoreFiles::folderWritable(folder)) return cause;
  return "the folder " + folder.string() + " cannot be written";
}

void warnUnusable(const fs::path& file, int failure, const std::string& cause) {
  const fs::path folder = file.parent_path();
  const std::string why = isBusy(failure) ? "it is in use by another program" : causeIn(folder, cause);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    Log::warning("Saved state: the store " + file.string() + " cannot be used (" + why +
                 "); it is left as it is for the next run, and " + kNotKept);
  } else {
    Log::warning("Saved state: no store can be made in " + folder.string() + " (" + why + "); " + kNotKept);
  }
}

// Moves the damaged file aside with its journal, so a fresh store never
// picks up the old journal; false, with a warning, when it stays in place.
bool setAside(const fs::path& file) {
  const fs::path aside = StoreFiles::freeAsideName(file, "corrupt");
  if (std::error_code ec = StoreFiles::moveTogether(StoreFiles::withJournals(file, aside))) {
    Log::warning("Saved state: the store " + file.string() + " is damaged but could not be set aside (" +
                 causeIn(file.parent_path(), ec.message()) + "); it is left as it is, and " + kNotKept);
    return false;
  }
  Log::warning("Saved state: the store " + file.string() + " was damaged and was moved to " + aside.string() +
               "; starting with defaults.");
  return true;
}

std::optional<MemoryStore::Value> rejected(const std::string& key, const char* problem) {
  Log::warning("Saved state: the stored value of '" + key + "' " + problem +
               "; the key reads as its default.");
  return std::nullopt;
}

std::optional<MemoryStore::Value> storedInt(sqlite3_stmt* row, const std::string& key) {
  if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return rejected(key, "is not a whole number");
  const sqlite3_int64 value = sqlite3_column_int64(row, 2);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return rejected(key, "does not fit in 32 bits");
  }
  return static_cast<std::int32_t>(value);
}

std::optional<MemoryStore::Value> storedFloat(sqlite3_stmt* row, const std::string& key) {
  if (sqlite3_column_type(row, 2) != SQLITE_FLOAT) return rejected(key, "is not a number");
  const double value = sqlite3_column_double(row, 2);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    return rejected(key, "is not a finite float");
  }
  return static_cast<float>(value);
}

std::optional<MemoryStore::Value> storedText(sqlite3_stmt* row, const std::string& key) {
  if (sqlite3_column_type(row, 2) != SQLITE_TEXT) return rejected(key, "is not text");
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
  return std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
}

// The value of one row, read with its stored type; none when the row does
// not hold what its type says.
std::optional<MemoryStore::Value> storedValue(sqlite3_stmt* row, const std::string& key) {
  const sqlite3_int64 type =
      sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
  switch (type) {
    case kInt:
      return storedInt(row, key);
    case kFloat:
      return storedFloat(row, key);
    case kText:
      return storedText(row, key);
    default:
      return rejected(key, "has a type that is unknown");
  }
}

}  // namespace

std::unique_ptr<KeyValueStore> SqliteStore::openInFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / kFileName;
  if (const TransferOutcome settled = PendingImport::settle(file); !settled.message.empty()) {
    Log::write(settled.done ? LogLevel::Info : LogLevel::Warning,
               "Saved state: an import the last run left was settled: " + settled.message);
  }
  Opening opening = attempt(file);
  if (opening.store) return std::move(opening.store);
  if (isDamage(opening.failure)) {
    if (!setAside(file)) return std::make_unique<MemoryStore>();
    opening = attempt(file);
    if (opening.store) return std::move(opening.store);
  }
  warnUnusable(file, opening.failure, opening.cause);
  return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file) { return attempt(file).store; }

SqliteStore::Opening SqliteStore::attempt(const fs::path& file) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(file.c_str(), &db, flags, FaultVfs::name());
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(db));
  if (opened != SQLITE_OK) return Opening{nullptr, opened, describe(db)};
  if (!store->ready()) return Opening{nullptr, store->openFailure_, store->openFailureCause_};
  return Opening{std::move(store), SQLITE_OK, ""};
}

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);
}

bool SqliteStore::ready() {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return passed(exec(db_, "PRAGMA journal_mode=WAL")) && passed(exec(db_, "PRAGMA synchronous=NORMAL")) &&
         opensForWriting() && passesQuickCheck() && passed(exec(db_, kSchema)) && passed(prepare()) &&
         passed(loadAll());
}

bool SqliteStore::fail(int failure, std::string cause) {
  if (openFailure_ == SQLITE_OK) {
    openFailure_ = failure != SQLITE_OK ? failure : SQLITE_ERROR;
    openFailureCause_ = std::move(cause);
  }
  return false;
}

bool SqliteStore::passed(bool ok) { return ok || fail(sqlite3_extended_errcode(db_), describe(db_)); }

// SQLite quietly opens a file it may not write read-only; every save would
// then fail, so such a file is an opening failure.
bool SqliteStore::opensForWriting() {
  return sqlite3_db_readonly(db_, "main") != 1 || fail(SQLITE_READONLY, "the file cannot be written");
}

bool SqliteStore::passesQuickCheck() {
  sqlite3_stmt* check = nullptr;
  if (!passed(sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK)) return false;
  const bool answered = passed(sqlite3_step(check) == SQLITE_ROW);
  const auto* text = answered ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  const std::string verdict = text != nullptr ? text : "";
  sqlite3_finalize(check);
  if (!answered) return false;
  return verdict == "ok" || fail(SQLITE_CORRUPT, "the quick check found damage: " + verdict);
}

bool SqliteStore::prepare() {
  const char* upsert =
      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  return sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) == SQLITE_OK;
}

bool SqliteStore::loadAll() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    return false;
  }
  std::map<std::string, MemoryStore::Value, std::less<>> values;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (keyText == nullptr) continue;
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    if (std::optional<MemoryStore::Value> value = storedValue(select, key)) values[key] = std::move(*value);
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return false;
  cache_.assign(std::move(values));
  return true;
}

void SqliteStore::reportFailure(const char* what) {
  if (failureReported_) return;
  failureReported_ = true;
  Log::error(std::string("Saved state: ") + what + " failed: " + describe(db_) +
             "; values stay in memory for this run.");
}

void SqliteStore::writeRow(std::string_view key, const MemoryStore::Value& value) {
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) reportFailure("a write");
  sqlite3_reset(upsert_);
}

std::int32_t SqliteStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  return cache_.getInt(key, defaultValue);
}
float SqliteStore::getFloat(std::string_view key, float defaultValue) const {
  return cache_.getFloat(key, defaultValue);
}
std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
  return cache_.getString(key, defaultValue);
}
bool SqliteStore::hasKey(std::string_view key) const { return cache_.hasKey(key); }

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  cache_.setInt(key, value);
  writeRow(key, value);
}

void SqliteStore::setFloat(std::string_view key, float value) {
  if (!acceptsFloat(key, value)) return;
  cache_.setFloat(key, value);
  writeRow(key, value);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  cache_.setString(key, value);
  writeRow(key, cache_.values().find(key)->second);
}

void SqliteStore::deleteKey(std::string_view key) {
  cache_.deleteKey(key);
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(remove_) != SQLITE_DONE) reportFailure("a delete");
  sqlite3_reset(remove_);
}

void SqliteStore::deleteAll() {
  cache_.deleteAll();
  if (!exec(db_, "DELETE FROM prefs")) reportFailure("clearing the store");
}

void SqliteStore::flush() {
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    reportFailure("a flush");
  }
}

}  // namespace dogsim
