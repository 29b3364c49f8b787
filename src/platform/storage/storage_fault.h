#pragma once

namespace dogsim {

/// An I/O fault that the store's file layer fakes on request, so tests can
/// show what a full disk or a locked-down folder does to the saves.
enum class StorageFault {
  None,
  /// Writes to store files fail as on a full disk, and so does growing the
  /// store's shared index.
  DiskFull,
  /// Renaming a file fails.
  RenameFails,
  /// The folder refuses new files, renames and deletes, and says it cannot
  /// be written; files already there can still be opened and written.
  ReadOnlyFolder,
  /// Store files that exist cannot be opened, as when the game may not read
  /// them.
  UnreadableFiles,
};

/// Fakes one fault in the store's file layer for as long as it lives; at
/// most one lives at a time.
class InjectedStorageFault {
 public:
  explicit InjectedStorageFault(StorageFault fault);
  ~InjectedStorageFault();
  InjectedStorageFault(const InjectedStorageFault&) = delete;
  InjectedStorageFault& operator=(const InjectedStorageFault&) = delete;

  /// The fault in force; None in a normal run.
  static StorageFault current();
};

}  // namespace dogsim
