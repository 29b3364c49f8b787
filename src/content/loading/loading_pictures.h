#pragma once

namespace dogsim {

class Resources;

namespace loading_pictures {
inline constexpr const char* kPaw = "LoadScreen/Paw";
}  // namespace loading_pictures

/// The loading screen's pictures, painted from shapes; painted once a run.
void registerLoadingPictures(Resources& resources);

}  // namespace dogsim
