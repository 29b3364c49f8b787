#pragma once

namespace dogsim {

class GameObject;

/// The builders of the vehicle templates, one per template.
namespace vehicle_templates {

inline constexpr const char* kBoat = "World/Vehicles/Boat";
inline constexpr const char* kSled = "World/Vehicles/Sled";

void buildBoat(GameObject& root);
void buildSled(GameObject& root);

}  // namespace vehicle_templates
}  // namespace dogsim
