#pragma once

namespace dogsim {

class GameObject;
class Resources;

/// Registers the house-ad view templates: "FullscreenAdPrefab-H",
/// "FullscreenAdPrefab-V", "FullhalfscreenAdPrefab", "BannerAdPrefab-H" and
/// "BannerAdPrefab-V".
void registerHouseAdTemplates(Resources& resources);

}  // namespace dogsim
