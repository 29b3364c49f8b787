#pragma once

#include <filesystem>
#include <system_error>

namespace dogsim {

/// The file operations that the store does itself, beside SQLite's, with the
/// fault of the live InjectedStorageFault faked.
class StoreFiles {
 public:
  /// Renames `from` to `to`; the failure, if any.
  static std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to);
  /// True when new files can be made in `folder`.
  static bool folderWritable(const std::filesystem::path& folder);
};

}  // namespace dogsim
