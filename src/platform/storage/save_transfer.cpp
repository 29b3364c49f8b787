#include "platform/storage/save_transfer.h"

#include <fstream>
#include <optional>

#include "platform/storage/save_file.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/store_files.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

TransferOutcome refused(const std::string& what, const std::string& why) {
  return TransferOutcome{false, what + " refused: " + why + "; nothing was changed."};
}

bool writeWhole(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return out.good();
}

std::string firstProblem(const SavedValues& values, std::span<const SaveKeyRule> catalogue) {
  for (const auto& [key, value] : values) {
    if (std::string problem = SaveFile::problemWith(key, value, catalogue); !problem.empty()) return problem;
  }
  return "";
}

void removeStoreFiles(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

// Writes the values into a fresh store file; false when any write failed.
bool writeStore(const fs::path& file, const SavedValues& values) {
  removeStoreFiles(file);
  std::unique_ptr<SqliteStore> store = SqliteStore::open(file);
  if (!store) return false;
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      store->setInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      store->setFloat(key, *f);
    } else {
      store->setString(key, std::get<std::string>(value));
    }
  }
  store->flush();
  return store->persistsWrites();
}

// Puts the new store in the old one's place, the old one (if any) aside.
TransferOutcome swapIn(const fs::path& fresh, const fs::path& file, std::size_t keyCount) {
  std::error_code ec;
  const bool hadStore = fs::exists(file, ec);
  const fs::path aside = StoreFiles::freeAsideName(file, "before-import");
  const StoreFiles::Moves oldAside = hadStore ? StoreFiles::withJournals(file, aside) : StoreFiles::Moves{};
  if (std::error_code moveFailure = StoreFiles::moveTogether(oldAside)) {
    removeStoreFiles(fresh);
    return refused("Save import", "the old save could not be kept aside (" + moveFailure.message() + ")");
  }
  if (std::error_code moveFailure = StoreFiles::moveTogether(StoreFiles::withJournals(fresh, file))) {
    StoreFiles::moveTogether(StoreFiles::withJournals(aside, file));
    removeStoreFiles(fresh);
    return refused("Save import",
                   "the new save could not take the old one's place (" + moveFailure.message() + ")");
  }
  std::string message = "Save imported: " + std::to_string(keyCount) + " keys";
  message += hadStore ? "; the old save is kept as " + aside.string() + "." : "; there was no save before.";
  return TransferOutcome{true, message};
}

}  // namespace

TransferOutcome SaveTransfer::exportSave(const fs::path& dataFolder, const fs::path& file,
                                         std::span<const SaveKeyRule> catalogue) {
  const fs::path storeFile = dataFolder / SqliteStore::kFileName;
  std::error_code ec;
  if (!fs::exists(storeFile, ec)) return refused("Save export", "there is no save in " + dataFolder.string());
  std::unique_ptr<SqliteStore> store = SqliteStore::open(storeFile);
  if (!store) return refused("Save export", "the save in " + dataFolder.string() + " cannot be read");
  const SavedValues values = SaveFile::catalogued(store->values(), catalogue);
  if (std::string problem = firstProblem(values, catalogue); !problem.empty()) {
    return refused("Save export", problem);
  }
  const SaveFile::Writing writing = SaveFile::write(values);
  if (!writing.refusal.empty()) return refused("Save export", writing.refusal);
  // Written beside the target and renamed, so a failed export never leaves half a file.
  fs::path partial = file;
  partial += ".part";
  if (!writeWhole(partial, writing.text) || StoreFiles::rename(partial, file)) {
    fs::remove(partial, ec);
    return refused("Save export", "the file " + file.string() + " cannot be written");
  }
  return TransferOutcome{
      true, "Save exported: " + std::to_string(values.size()) + " keys to " + file.string() + "."};
}

TransferOutcome SaveTransfer::importSave(const fs::path& file, const fs::path& dataFolder,
                                         std::span<const SaveKeyRule> catalogue) {
  const std::optional<std::string> text = StoreFiles::readWhole(file, SaveFile::kMaxBytes);
  if (!text) return refused("Save import", "the file " + file.string() + " cannot be read or is too large");
  const SaveFileReading reading = SaveFile::read(*text, catalogue);
  if (!reading.accepted()) return refused("Save import", reading.refusal);
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  const fs::path storeFile = dataFolder / SqliteStore::kFileName;
  fs::path fresh = storeFile;
  fresh += ".importing";
  if (!writeStore(fresh, reading.values)) {
    removeStoreFiles(fresh);
    return refused("Save import", "the new save cannot be written in " + dataFolder.string());
  }
  return swapIn(fresh, storeFile, reading.values.size());
}

}  // namespace dogsim
