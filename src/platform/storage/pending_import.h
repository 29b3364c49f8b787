#pragma once

#include <filesystem>
#include <system_error>

#include "platform/storage/save_transfer.h"

namespace dogsim {

/// An imported save on its way into a data folder. It is written beside the
/// store as "<store>.importing", renamed to "<store>.imported" once whole,
/// and only then takes the store's place, the old store kept aside as
/// "<store>.before-import-<time>". Whatever a crash leaves of these files,
/// `settle` brings the folder to one whole save: the old one or the new one.
class PendingImport {
 public:
  PendingImport() = delete;

  /// Where an import is written while it is not yet whole.
  static std::filesystem::path writingFile(const std::filesystem::path& storeFile);
  /// Where a whole import waits to take the store's place.
  static std::filesystem::path readyFile(const std::filesystem::path& storeFile);
  /// Marks the written import whole; the failure, if any.
  static std::error_code markReady(const std::filesystem::path& storeFile);
  /// A half-written import is removed (and when the store itself is gone,
  /// the newest store kept aside by an import comes back); a whole one takes
  /// the store's place, and the message says where the old one went. A
  /// whole import that cannot move in yet waits for the next call. Nothing
  /// to do is a done outcome with no message.
  static TransferOutcome settle(const std::filesystem::path& storeFile);
};

}  // namespace dogsim
