#pragma once

namespace dogsim {

class Resources;

/// Template paths of the cars and the road traffic.
namespace cars_content {
inline constexpr const char* kParkedCar = "World/Cars/ParkedCar";
inline constexpr const char* kTrafficCar = "World/Cars/TrafficCar";
inline constexpr const char* kRoad = "World/Traffic/Road";
}  // namespace cars_content

/// The breakable cars (a parked one and one the traffic drives) with their
/// dented and wrecked models, effects and clips, and the road traffic
/// whose loop of waypoints a map fills in.
void registerCarsContent(Resources& resources);

}  // namespace dogsim
