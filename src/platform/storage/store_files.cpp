#include "platform/storage/store_files.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/storage/storage_fault.h"

namespace dogsim {

namespace fs = std::filesystem;

std::error_code StoreFiles::rename(const fs::path& from, const fs::path& to) {
  switch (InjectedStorageFault::current()) {
    case StorageFault::RenameFails:
      return std::make_error_code(std::errc::io_error);
    case StorageFault::ReadOnlyFolder:
      return std::make_error_code(std::errc::permission_denied);
    default:
      break;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
}

bool StoreFiles::folderWritable(const fs::path& folder) {
  if (InjectedStorageFault::current() == StorageFault::ReadOnlyFolder) return false;
  return access(folder.c_str(), W_OK) == 0;
}

fs::path StoreFiles::freeAsideName(const fs::path& file, std::string_view tag) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::string base = file.string() + "." + std::string(tag) + "-" + std::to_string(stamp);
  std::error_code ec;
  fs::path aside = base;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

StoreFiles::Moves StoreFiles::withJournals(const fs::path& file, const fs::path& to) {
  Moves moves{{file, to}};
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file;
    journal += suffix;
    fs::path journalTo = to;
    journalTo += suffix;
    std::error_code ec;
    if (fs::exists(journal, ec)) moves.emplace_back(journal, journalTo);
  }
  return moves;
}

std::optional<std::string> StoreFiles::readWhole(const fs::path& file, std::size_t maxBytes) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) return std::nullopt;
  return text;
}

void StoreFiles::removeWithJournals(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ec);
}

std::error_code StoreFiles::moveTogether(const Moves& moves) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (std::error_code ec = rename(moves[i].first, moves[i].second)) {
      while (i-- > 0) rename(moves[i].second, moves[i].first);
      return ec;
    }
  }
  return {};
}

}  // namespace dogsim
