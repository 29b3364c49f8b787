#include "platform/services/file_device_identity.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

constexpr std::size_t kIdLength = 32;

std::string randomId() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (std::size_t i = 0; i < kIdLength; ++i) id += kDigits[digit(device)];
  return id;
}

}  // namespace

FileDeviceIdentity::FileDeviceIdentity(const std::filesystem::path& dataFolder)
    : path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / kFileName) {}

bool FileDeviceIdentity::isWellFormed(const std::string& id) {
  return id.size() == kIdLength && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string FileDeviceIdentity::uniqueIdentifier() {
  if (!id_.empty()) return id_;
  if (std::optional<std::string> stored = readStored()) {
    id_ = *stored;
    return id_;
  }
  id_ = randomId();
  store(id_);
  return id_;
}

std::optional<std::string> FileDeviceIdentity::readStored() const {
  if (path_.empty()) return std::nullopt;
  std::ifstream in(path_);
  if (!in.is_open()) return std::nullopt;
  std::string id;
  std::getline(in, id);
  if (isWellFormed(id)) return id;
  Log::warning("Device id in " + path_.string() + " is unreadable; a new one is made");
  return std::nullopt;
}

void FileDeviceIdentity::store(const std::string& id) const {
  if (path_.empty()) {
    Log::warning("Device id: no data folder, the id lasts for this run only");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  std::ofstream out(path_, std::ios::out | std::ios::trunc);
  out << id << '\n';
  out.flush();
  if (!out) Log::warning("Device id: cannot write " + path_.string() + "; the id lasts for this run only");
}

}  // namespace dogsim
