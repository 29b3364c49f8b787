#include "platform/storage/data_folder_lock.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

int openLockFile(const std::filesystem::path& file) {
  // Not handed to programs the game starts, which would hold the lock on after it ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that a read-only folder already holds still locks.
  return fd >= 0 ? fd : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  fd_ = openLockFile(file);
  if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  const int error = errno;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    state_ = State::InUse;
    return;
  }
  Log::warning("Data folder: cannot lock " + file.string() + " (" + std::generic_category().message(error) +
               "); another copy of the game could use the folder at the same time.");
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace dogsim
