/*
 * Reads and writes whole files under plain names in one folder. Each call by name first goes
 * through checkName, and a problem comes back as a text in the outcome. Writes pass through
 * writeAtomically, which fills a ".part" file with writeAndSync and renames it over the target, so
 * readers by name never meet a half-written file.
 */
#include "platform/storage/data_folder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/engine/engine.h"

namespace dogsim {
namespace {

// Reads errno, so it must run before another system call can change it.
std::string systemError(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

FileOutcome failure(std::string error) { return {false, std::move(error)}; }

// Writes everything and makes it durable before the rename can publish it.
FileOutcome writeAndSync(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // O_TRUNC empties a ".part" file left over from an interrupted write.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure(systemError("cannot create", path));
  std::size_t written = 0;
  while (written < bytes.size()) {
    // The system may take fewer bytes than asked: of 10 bytes it may take 6, and the next round
    // offers the other 4.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal came before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The message is built before close, which could overwrite errno.
      FileOutcome outcome = failure(systemError("cannot write", path));
      ::close(fd);
      return outcome;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    FileOutcome outcome = failure(systemError("cannot flush", path));
    ::close(fd);
    return outcome;
  }
  // Some file systems report a failed write only on closing, so this counts as a failed write too.
  if (::close(fd) != 0) return failure(systemError("cannot close", path));
  return {true, {}};
}

}  // namespace

DataFolder DataFolder::current() { return DataFolder(Engine::current().options().dataFolder); }

bool DataFolder::isPlainName(std::string_view name) {
  // The first character alone settles ".", ".." and hidden names; "a..b" is accepted.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    // The cast keeps UTF-8 bytes, which are negative where char is signed, from counting as
    // control characters.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

FileOutcome DataFolder::checkName(std::string_view name) const {
  if (!available()) return failure("no data folder in this run");
  if (!isPlainName(name)) return failure("'" + std::string(name) + "' is not a plain file name");
  return {true, {}};
}

std::filesystem::path DataFolder::pathOf(std::string_view name) const {
  return checkName(name).ok ? root_ / std::string(name) : std::filesystem::path();
}

bool DataFolder::exists(std::string_view name) const {
  std::error_code ec;
  // An error while looking, like a folder of that name, reads as false.
  return checkName(name).ok && std::filesystem::is_regular_file(pathOf(name), ec);
}

FileContents DataFolder::read(std::string_view name, std::size_t maxBytes) const {
  FileContents contents;
  FileOutcome checked = checkName(name);
  if (!checked.ok) {
    contents.error = checked.error;
    return contents;
  }
  const std::filesystem::path path = pathOf(name);
  std::error_code ec;
  // The size is known before memory is taken, so a file over the limit costs no allocation. A file
  // of exactly maxBytes is still read.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    contents.error = "cannot read " + path.string() + ": " + ec.message();
    return contents;
  }
  if (size > maxBytes) {
    contents.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return contents;
  }
  std::ifstream in(path, std::ios::binary);
  contents.bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(contents.bytes.data()), static_cast<std::streamsize>(size));
  // A file that shrank since its size was taken ends the read early; the bytes are dropped so no
  // partial contents get out. An empty file succeeds with no bytes.
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
    contents.bytes.clear();
    contents.error = "cannot read " + path.string();
    return contents;
  }
  contents.ok = true;
  return contents;
}

FileOutcome DataFolder::write(std::string_view name, std::span<const std::uint8_t> bytes) const {
  FileOutcome checked = checkName(name);
  if (!checked.ok) return checked;
  std::error_code ec;
  // The error is not looked at here: without the folder, creating the temporary file fails and
  // reports it.
  std::filesystem::create_directories(root_, ec);
  return writeAtomically(pathOf(name), bytes);
}

FileOutcome DataFolder::writeText(std::string_view name, std::string_view text) const {
  return write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

FileOutcome DataFolder::writeAtomically(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  std::filesystem::path temporary = path;
  // "save.json" becomes "save.json.part" in the same folder, because a rename cannot cross file
  // systems.
  temporary += ".part";
  FileOutcome outcome = writeAndSync(temporary, bytes);
  if (outcome.ok) {
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return outcome;
    outcome = failure("cannot move " + temporary.string() + " into place: " + ec.message());
  }
  // Reached only after a failure. The outcome already holds its text, so reusing ec here loses
  // nothing.
  std::filesystem::remove(temporary, ec);
  return outcome;
}

}  // namespace dogsim
