#include "content/vehicles/vehicles_content.h"

#include "content/vehicles/vehicle_templates.h"
#include "platform/engine/resources.h"

namespace dogsim {

void registerVehiclesContent(Resources& resources) {
  resources.registerTemplate(vehicle_templates::kBoat, vehicle_templates::buildBoat);
  resources.registerTemplate(vehicle_templates::kSled, vehicle_templates::buildSled);
}

}  // namespace dogsim
