/*
 * Moves a save between a data folder and a save file. Export filters and checks the stored values,
 * then writes them as text; import checks a file in full, builds a new store from it beside the
 * old one and marks it whole. importSave then swaps it in at once through PendingImport::settle,
 * while stageImport leaves it waiting for a later settle. Both share stage, and a failed step
 * comes back as an outcome that is not done, with the reason in its message.
 */
#include "platform/storage/save_transfer.h"

#include <fstream>
#include <optional>
#include <variant>

#include "platform/storage/pending_import.h"
#include "platform/storage/save_file.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/store_files.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

TransferOutcome refused(const std::string& what, const std::string& why) {
  return TransferOutcome{false, what + " refused: " + why + "; nothing was changed."};
}

// A file that could not be opened also ends here as false, since the stream stays failed through
// the write. The flush comes before the test so that errors in buffered output are seen, and the
// stream closes on return, before the caller renames the file.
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

// Writes the values into a fresh store file; false when any write failed.
bool writeStore(const fs::path& file, const SavedValues& values) {
  // What an earlier attempt left must go first, or its keys would mix with the new ones.
  StoreFiles::removeWithJournals(file);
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
  // The setters report nothing, so this one question after the flush stands for all the writes.
  // The store closes on return, before stage renames its file.
  return store->persistsWrites();
}

// Checks the file whole and writes its keys as a whole pending import; the
// number of keys, or the refusal.
std::variant<std::size_t, TransferOutcome> stage(const fs::path& file, const fs::path& dataFolder,
                                                 std::span<const SaveKeyRule> catalogue) {
  // Reading and checking come before the data folder is touched, so a bad file creates nothing
  // there.
  const std::optional<std::string> text = StoreFiles::readWhole(file, SaveFile::kMaxBytes);
  if (!text) return refused("Save import", "the file " + file.string() + " cannot be read or is too large");
  const SaveFileReading reading = SaveFile::read(*text, catalogue);
  if (!reading.accepted()) return refused("Save import", reading.refusal);
  std::error_code ec;
  // The error is not looked at here; whether the folder can be used shows when writeStore tries to
  // write in it.
  fs::create_directories(dataFolder, ec);
  const fs::path storeFile = dataFolder / SqliteStore::kFileName;
  const fs::path writing = PendingImport::writingFile(storeFile);
  if (!writeStore(writing, reading.values)) {
    StoreFiles::removeWithJournals(writing);
    return refused("Save import", "the new save cannot be written in " + dataFolder.string());
  }
  // Until this rename succeeds, settle would treat the new store as cut short and remove it. On
  // failure it is removed here, so nothing is left for a later settle to roll back.
  if (std::error_code failure = PendingImport::markReady(storeFile)) {
    StoreFiles::removeWithJournals(writing);
    return refused("Save import", "the new save cannot be written in " + dataFolder.string() + " (" +
                                      failure.message() + ")");
  }
  return reading.values.size();
}

}  // namespace

TransferOutcome SaveTransfer::exportSave(const fs::path& dataFolder, const fs::path& file,
                                         std::span<const SaveKeyRule> catalogue) {
  const fs::path storeFile = dataFolder / SqliteStore::kFileName;
  std::error_code ec;
  // Needed before open, which also makes new stores, as writeStore relies on: without it,
  // exporting from an empty folder could leave an empty store behind.
  if (!fs::exists(storeFile, ec)) return refused("Save export", "there is no save in " + dataFolder.string());
  std::unique_ptr<SqliteStore> store = SqliteStore::open(storeFile);
  if (!store) return refused("Save export", "the save in " + dataFolder.string() + " cannot be read");
  return exportValues(store->values(), file, catalogue);
}

TransferOutcome SaveTransfer::exportValues(const KeyValueStore::Values& stored, const fs::path& file,
                                           std::span<const SaveKeyRule> catalogue) {
  std::error_code ec;
  const SavedValues values = SaveFile::catalogued(stored, catalogue);
  // An import applies the same check, so a value it would refuse stops the export now, while the
  // save is still at hand. One bad value refuses the whole export; keys outside the catalogue were
  // already left out above.
  if (std::string problem = firstProblem(values, catalogue); !problem.empty()) {
    return refused("Save export", problem);
  }
  const SaveFile::Writing writing = SaveFile::write(values);
  if (!writing.refusal.empty()) return refused("Save export", writing.refusal);
  // Written beside the target and renamed, so a failed export never leaves half a file.
  fs::path partial = file;
  partial += ".part";
  // rename yields true on failure, and it runs only once the text is fully written, so an existing
  // file at the target is kept until then.
  if (!writeWhole(partial, writing.text) || StoreFiles::rename(partial, file)) {
    fs::remove(partial, ec);
    return refused("Save export", "the file " + file.string() + " cannot be written");
  }
  return TransferOutcome{
      true, "Save exported: " + std::to_string(values.size()) + " keys to " + file.string() + "."};
}

TransferOutcome SaveTransfer::importSave(const fs::path& file, const fs::path& dataFolder,
                                         std::span<const SaveKeyRule> catalogue) {
  const std::variant<std::size_t, TransferOutcome> staged = stage(file, dataFolder, catalogue);
  if (const auto* refusal = std::get_if<TransferOutcome>(&staged)) return *refusal;
  const fs::path storeFile = dataFolder / SqliteStore::kFileName;
  // The store file is renamed during this call. stage has just left a whole import, so a done
  // outcome means it moved in, and its message tells what became of the old save.
  const TransferOutcome settled = PendingImport::settle(storeFile);
  if (!settled.done) {
    // Left in place, the import would move in at the next settle although the caller was told it
    // was refused.
    StoreFiles::removeWithJournals(PendingImport::readyFile(storeFile));
    return refused("Save import", settled.message);
  }
  return TransferOutcome{
      true, "Save imported: " + std::to_string(std::get<std::size_t>(staged)) + " keys; " + settled.message};
}

TransferOutcome SaveTransfer::stageImport(const fs::path& file, const fs::path& dataFolder,
                                          std::span<const SaveKeyRule> catalogue) {
  const std::variant<std::size_t, TransferOutcome> staged = stage(file, dataFolder, catalogue);
  if (const auto* refusal = std::get_if<TransferOutcome>(&staged)) return *refusal;
  // The store itself is untouched so far. Staging again before the next settle replaces the
  // waiting import, as markReady removes the earlier one.
  return TransferOutcome{true, "Save import ready: " + std::to_string(std::get<std::size_t>(staged)) +
                                   " keys; they take the old save's place when the game starts next."};
}

}  // namespace dogsim
