#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dogsim {

/// What a file operation gives back: success, or a text saying what went wrong.
struct FileOutcome {
  bool ok = false;
  std::string error;
};

/// A whole file read into memory.
struct FileContents : FileOutcome {
  std::vector<std::uint8_t> bytes;

  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

/// Files of the persistent data folder under fixed names chosen by the game.
/// A name is one plain file name: no folders, no "." or "..", nothing hidden,
/// so nothing can reach outside the folder. Every write goes to a temporary
/// file that is flushed to disk and then renamed over the old one, so a crash
/// leaves either the old file or the new one, never half of either.
class DataFolder {
 public:
  /// Reads larger than this are refused unless the caller allows more.
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{16} * 1024 * 1024;

  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  /// The running engine's data folder (none when the run has no folder).
  static DataFolder current();

  bool available() const { return !root_.empty(); }
  const std::filesystem::path& root() const { return root_; }
  static bool isPlainName(std::string_view name);
  /// The file's full path; empty for a name that is not plain or without a folder.
  std::filesystem::path pathOf(std::string_view name) const;
  bool exists(std::string_view name) const;

  FileContents read(std::string_view name, std::size_t maxBytes = kDefaultMaxBytes) const;
  /// Makes the data folder when it is missing.
  FileOutcome write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  FileOutcome writeText(std::string_view name, std::string_view text) const;

  /// The temporary-file-and-rename write to any path in an existing folder.
  static FileOutcome writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

 private:
  /// Success, or why the name cannot be used here.
  FileOutcome checkName(std::string_view name) const;

  std::filesystem::path root_;
};

}  // namespace dogsim
