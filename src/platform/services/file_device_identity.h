#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/device_identity.h"

namespace dogsim {

/// The desktop device identifier: 32 random hexadecimal digits, made on
/// first use and kept in a file of the data folder. A missing or damaged
/// file gets a new id; when the file cannot be written, the id lasts for
/// this run only.
class FileDeviceIdentity final : public DeviceIdentity {
 public:
  static constexpr const char* kFileName = "device_id";

  explicit FileDeviceIdentity(const std::filesystem::path& dataFolder);
  std::string uniqueIdentifier() override;

  static bool isWellFormed(const std::string& id);

 private:
  std::optional<std::string> readStored() const;
  void store(const std::string& id) const;

  std::filesystem::path path_;
  std::string id_;
};

}  // namespace dogsim
