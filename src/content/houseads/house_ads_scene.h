#pragma once

namespace dogsim {

class Scene;

/// "HouseAds": the home stage with the house-ad show buttons and the
/// more-games panel, where they can be tried before the home screen holds them.
void buildHouseAdsScene(Scene& scene);

}  // namespace dogsim
