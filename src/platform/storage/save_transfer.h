#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/save_key_rule.h"

namespace dogsim {

/// How an export or import went: the message says what was done, or why
/// nothing was.
struct TransferOutcome {
  bool done = false;
  std::string message;
};

/// Moves a data folder's saved state to a save file and back. Both sides
/// are checked against the game's catalogue of keys; the caller holds the
/// data folder's lock, so no game writes the store meanwhile.
class SaveTransfer {
 public:
  /// Writes every catalogued key of the folder's store to `file`; keys the
  /// catalogue lacks are left out with a warning naming them. Refused, with
  /// `file` untouched, when there is no readable store or a value breaks
  /// its key's rule (an import could not take it back).
  static TransferOutcome exportSave(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& file,
                                    std::span<const SaveKeyRule> catalogue);
  /// The same for the values of a store in use (the running game's).
  static TransferOutcome exportValues(const KeyValueStore::Values& stored, const std::filesystem::path& file,
                                      std::span<const SaveKeyRule> catalogue);
  /// Replaces the folder's store with the file's keys. The whole file is
  /// checked first and a refused one changes nothing; the new store is
  /// written beside the old one, which is then kept aside as
  /// "prefs.sqlite3.before-import-<time>".
  static TransferOutcome importSave(const std::filesystem::path& file,
                                    const std::filesystem::path& dataFolder,
                                    std::span<const SaveKeyRule> catalogue);
  /// Checks the file the same way and leaves its keys beside the folder's
  /// store, to take its place when the store is next opened
  /// (`SqliteStore::openInFolder`); for a game whose store is open.
  static TransferOutcome stageImport(const std::filesystem::path& file,
                                     const std::filesystem::path& dataFolder,
                                     std::span<const SaveKeyRule> catalogue);
};

}  // namespace dogsim
