#include "platform/storage/store_files.h"

#include <unistd.h>

#include "platform/storage/storage_fault.h"

namespace dogsim {

std::error_code StoreFiles::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  switch (InjectedStorageFault::current()) {
    case StorageFault::RenameFails:
      return std::make_error_code(std::errc::io_error);
    case StorageFault::ReadOnlyFolder:
      return std::make_error_code(std::errc::permission_denied);
    default:
      break;
  }
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return ec;
}

bool StoreFiles::folderWritable(const std::filesystem::path& folder) {
  if (InjectedStorageFault::current() == StorageFault::ReadOnlyFolder) return false;
  return access(folder.c_str(), W_OK) == 0;
}

}  // namespace dogsim
