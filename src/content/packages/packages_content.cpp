#include "content/packages/packages_content.h"

#include "content/packages/package_templates.h"
#include "platform/engine/resources.h"

namespace dogsim {

void registerPackagesContent(Resources& resources) {
  resources.registerTemplate("World/Sky", package_templates::buildSky);
  resources.registerTemplate("World/Items/LampPost", package_templates::buildLampPost);
  resources.registerTemplate("World/Ambient", package_templates::buildAmbient);
  resources.registerTemplate("World/NavMarker", package_templates::buildNavMarker);
}

}  // namespace dogsim
