#pragma once

namespace dogsim {

/// The home screen exists and is active: the screens that differ between
/// the home screen and the maps (banners, coin refreshes) ask here.
bool IsHomeScreenShown();

}  // namespace dogsim
