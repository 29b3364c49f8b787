#pragma once

#include <filesystem>
#include <string_view>

namespace dogsim {

/// Where the files the game ships (sounds, pictures) are found: the folder
/// named by DOGSIM_ASSETS in the environment when it is set, else the
/// "assets" folder of the source tree this build was made from. A port
/// that packs its files elsewhere sets the variable.
class AssetFiles {
 public:
  static std::filesystem::path folder();
  /// A file by its path inside the folder ("sounds/bark1.wav").
  static std::filesystem::path path(std::string_view relative);
};

}  // namespace dogsim
