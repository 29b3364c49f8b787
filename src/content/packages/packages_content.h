#pragma once

namespace dogsim {

class Resources;

/// The outdoor maps' scene packages: "World/Sky" (the time of day with its
/// sun), "World/Items/LampPost" (a street lamp lit at night),
/// "World/Ambient" (birdsong by day, crickets at night, water near water)
/// and "World/NavMarker" (an on-screen marker towards a target).
void registerPackagesContent(Resources& resources);

}  // namespace dogsim
