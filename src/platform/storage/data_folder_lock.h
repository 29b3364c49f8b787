#pragma once

#include <filesystem>

namespace dogsim {

/// Keeps to one game per data folder: an exclusive lock on a file in the
/// folder, held while this object lives. The system lets go of it when the
/// process ends, however it ends, so a killed game never blocks the next.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "dogsim.lock";

  enum class State {
    Held,
    /// Another process holds the lock.
    InUse,
    /// No lock file can be made or opened (logged); nothing is held.
    Unavailable,
  };

  /// Makes the folder when it is missing and tries the lock once, without
  /// waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace dogsim
