#include "content/zones/zones_content.h"

#include "content/zones/zone_templates.h"

namespace dogsim {

void registerZonesContent(Resources& resources) {
  registerZoneTemplates(resources);
  registerBombTemplate(resources);
  registerToyTemplates(resources);
  registerVegetableStandTemplate(resources);
}

}  // namespace dogsim
