#pragma once

namespace dogsim {

class Resources;

/// The boat and the sled the maps place: "World/Vehicles/Boat" (a hull the
/// dog steers from its helm, floating on the map's water) and
/// "World/Vehicles/Sled" (a sled the dog pulls by its rope).
void registerVehiclesContent(Resources& resources);

}  // namespace dogsim
