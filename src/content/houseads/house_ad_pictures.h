#pragma once

#include <vector>

#include "services/houseads/ad_data.h"
#include "services/houseads/app_info.h"

namespace dogsim {

/// The maker's other games as the more-games panel promotes them, with
/// icons painted from simple shapes (painted once a run, on first use).
std::vector<AppInfo> promotedApps();
/// The records the house ads show before anything is cached or fetched.
AdData defaultFullscreenRecord();
AdData defaultBannerRecord();

}  // namespace dogsim
