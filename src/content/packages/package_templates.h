#pragma once

namespace dogsim {

class GameObject;

/// The builders of the packages' templates, one per file.
namespace package_templates {

void buildSky(GameObject& root);
void buildLampPost(GameObject& root);
/// Reads the ambient loops into the resources ("Sounds/Ambient/...") on first use.
void buildAmbient(GameObject& root);
/// Paints its pictures into the resources ("World/NavMarker/...") on first use.
void buildNavMarker(GameObject& root);

}  // namespace package_templates
}  // namespace dogsim
