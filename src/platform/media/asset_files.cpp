#include "platform/media/asset_files.h"

#include <cstdlib>

namespace dogsim {

std::filesystem::path AssetFiles::folder() {
  if (const char* chosen = std::getenv("DOGSIM_ASSETS"); chosen != nullptr && *chosen != '\0') return chosen;
  return DOGSIM_ASSET_DIR;
}

std::filesystem::path AssetFiles::path(std::string_view relative) { return folder() / relative; }

}  // namespace dogsim
