#pragma once

#include <memory>
#include <string>

#include "platform/engine/sprite.h"

namespace dogsim {

/// One promoted app of the more-games panel.
struct AppInfo {
  std::string app_name;
  std::shared_ptr<Sprite> app_icon;
  /// The app's store id.
  std::string app_identi;
};

}  // namespace dogsim
