#pragma once

namespace dogsim {

/// The home screen is the scene on show: the screens that differ between
/// the home screen and the maps (banners, coin refreshes) ask here.
bool IsHomeScreenShown();

}  // namespace dogsim
