#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine_module.h"

namespace dogsim {

/// Where the maker's house-ad server is and how long to wait for it: a
/// setting of the build (the CMake cache variable DOGSIM_HOUSE_ADS_URL) that
/// the environment variable of the same name overrides. Installed by the
/// app when an address is set; without it the house ads stay on the records
/// they already have.
class HouseAdServerSettings : public EngineModule {
 public:
  explicit HouseAdServerSettings(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  /// The address reduced to "scheme://host[:port]" when it is an http or
  /// https address of a host and an optional port, with nothing after them
  /// but an optional "/"; none otherwise.
  static std::optional<std::string> validBaseUrl(std::string_view text);
  /// The environment's address, else the build's; none when both are empty
  /// or the address is not valid (logged).
  static std::unique_ptr<HouseAdServerSettings> fromBuildAndEnvironment();

  const std::string& baseUrl() const { return baseUrl_; }

  int connectTimeoutMs = 5'000;
  int totalTimeoutMs = 15'000;

 private:
  std::string baseUrl_;
};

}  // namespace dogsim
