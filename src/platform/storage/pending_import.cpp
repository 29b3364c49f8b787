/*
 * Brings a data folder to one store by renaming files, so a run cut short can be taken up by the
 * next call. settle first clears a half-written import through rollBack, then lets a whole one in
 * through swapIn. No state is kept in memory: which of the store, ".importing" and ".imported"
 * files exist tells how far an earlier run came. An import must be written to writingFile and
 * passed through markReady before settle, which takes whatever still has the writing name for cut
 * short.
 */
#include "platform/storage/pending_import.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/storage/save_transfer.h"
#include "platform/storage/store_files.h"

namespace dogsim {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAsideTag = "before-import";

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path named = file;
  named += std::string(suffix);
  return named;
}

// An error while looking counts as absent and does not throw.
bool isThere(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// The time and counter of an aside name "<store>.before-import-<time>[-<n>]";
// none for other names (journals among them).
std::optional<std::pair<long long, int>> asideOrder(std::string_view name, std::string_view prefix) {
  // With the prefix gone, "1700" gives {1700, 0} and "1700-2" gives {1700, 2}. As numbers,
  // "1700-10" ranks after "1700-2", which a comparison of names would get wrong. "1700-journal"
  // fails at the counter and gives none.
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  long long stamp = 0;
  int counter = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), stamp);
  if (error != std::errc() || end == name.data()) return std::nullopt;
  const std::string_view rest(end, static_cast<std::size_t>(name.data() + name.size() - end));
  if (rest.empty()) return std::pair{stamp, counter};
  if (rest.front() != '-') return std::nullopt;
  auto [counterEnd, counterError] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), counter);
  if (counterError != std::errc() || counterEnd != rest.data() + rest.size()) return std::nullopt;
  return std::pair{stamp, counter};
}

// The store an import set aside last, if any.
std::optional<fs::path> newestAside(const fs::path& storeFile) {
  const std::string prefix = storeFile.filename().string() + "." + std::string(kAsideTag) + "-";
  std::optional<fs::path> newest;
  std::pair<long long, int> newestOrder{-1, -1};
  std::error_code ec;
  // A folder that cannot be opened makes this loop empty, so no aside store is found. The starting
  // order {-1, -1} lies below {0, 0}, so even a time of zero counts as found.
  for (const fs::directory_entry& entry : fs::directory_iterator(storeFile.parent_path(), ec)) {
    const auto order = asideOrder(entry.path().filename().string(), prefix);
    if (order && *order > newestOrder) {
      newestOrder = *order;
      newest = entry.path();
    }
  }
  return newest;
}

TransferOutcome rollBack(const fs::path& storeFile) {
  StoreFiles::removeWithJournals(PendingImport::writingFile(storeFile));
  std::string message = "Save import: an import cut short was rolled back";
  // With no store and no whole import to take its place, the store an
  // import set aside is the save to go on with.
  if (!isThere(storeFile) && !isThere(PendingImport::readyFile(storeFile))) {
    if (const std::optional<fs::path> aside = newestAside(storeFile)) {
      if (std::error_code ec = StoreFiles::moveTogether(StoreFiles::withJournals(*aside, storeFile))) {
        return TransferOutcome{false, message + ", but the save kept as " + aside->string() +
                                          " could not come back (" + ec.message() + ")."};
      }
      message += "; the save kept as " + aside->string() + " is back";
    }
  }
  return TransferOutcome{true, message + "."};
}

TransferOutcome swapIn(const fs::path& storeFile) {
  const fs::path ready = PendingImport::readyFile(storeFile);
  // Also false after a run that stopped between the two moves below: the old store is aside by
  // then, and the waiting import goes straight in.
  const bool hadStore = isThere(storeFile);
  const fs::path aside = StoreFiles::freeAsideName(storeFile, kAsideTag);
  const StoreFiles::Moves oldAside =
      hadStore ? StoreFiles::withJournals(storeFile, aside) : StoreFiles::Moves{};
  if (std::error_code ec = StoreFiles::moveTogether(oldAside)) {
    return TransferOutcome{false, "Save import: the old save could not be kept aside (" + ec.message() +
                                      "); the import waits in " + ready.string() + "."};
  }
  if (std::error_code ec = StoreFiles::moveTogether(StoreFiles::withJournals(ready, storeFile))) {
    // Puts the old store back under its own name, so there is a save to play while the import
    // waits. The message still reports why the new one could not move in.
    StoreFiles::moveTogether(StoreFiles::withJournals(aside, storeFile));
    return TransferOutcome{false, "Save import: the new save could not take the old one's place (" +
                                      ec.message() + "); the import waits in " + ready.string() + "."};
  }
  return TransferOutcome{
      true, hadStore ? "the old save is kept as " + aside.string() + "." : "there was no save before."};
}

}  // namespace

fs::path PendingImport::writingFile(const fs::path& storeFile) { return withSuffix(storeFile, ".importing"); }

fs::path PendingImport::readyFile(const fs::path& storeFile) { return withSuffix(storeFile, ".imported"); }

std::error_code PendingImport::markReady(const fs::path& storeFile) {
  // An earlier import that still waits gives way, so the one written last is the one that moves
  // in.
  StoreFiles::removeWithJournals(readyFile(storeFile));
  return StoreFiles::moveTogether(StoreFiles::withJournals(writingFile(storeFile), readyFile(storeFile)));
}

TransferOutcome PendingImport::settle(const fs::path& storeFile) {
  TransferOutcome rolledBack{true, ""};
  if (isThere(writingFile(storeFile))) {
    rolledBack = rollBack(storeFile);
    // This failure arises only with no store and no whole import present, so there is nothing to
    // swap in.
    if (!rolledBack.done) return rolledBack;
  }
  // With neither import file present, this is the done outcome with an empty message.
  if (!isThere(readyFile(storeFile))) return rolledBack;
  TransferOutcome outcome = swapIn(storeFile);
  if (!rolledBack.message.empty()) outcome.message = rolledBack.message + " " + outcome.message;
  return outcome;
}

}  // namespace dogsim
