#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace dogsim {

/// The file operations that the store does itself, beside SQLite's, with the
/// fault of the live InjectedStorageFault faked.
class StoreFiles {
 public:
  using Moves = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;

  /// Renames `from` to `to`; the failure, if any.
  static std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to);
  /// True when new files can be made in `folder`.
  static bool folderWritable(const std::filesystem::path& folder);
  /// `file` + "." + `tag` + "-" + the time in seconds, with a counter when
  /// a file of that name exists, since a rename onto it would delete it.
  static std::filesystem::path freeAsideName(const std::filesystem::path& file, std::string_view tag);
  /// The moves that take a store file and the journals beside it to `to`.
  static Moves withJournals(const std::filesystem::path& file, const std::filesystem::path& to);
  /// The whole file; none when it cannot be read or is larger than `maxBytes`.
  static std::optional<std::string> readWhole(const std::filesystem::path& file, std::size_t maxBytes);
  /// Removes a store file and the journals beside it, as far as it can.
  static void removeWithJournals(const std::filesystem::path& file);
  /// Renames every pair, or none: after a failure the ones already moved go back.
  static std::error_code moveTogether(const Moves& moves);
};

}  // namespace dogsim
