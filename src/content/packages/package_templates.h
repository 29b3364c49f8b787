#pragma once

namespace dogsim {

class GameObject;
class Resources;

/// The builders of the packages' templates, one per file.
namespace package_templates {

void buildSky(GameObject& root);
void buildLampPost(GameObject& root);
/// Loads the ambient loops into the resources under "Sounds/Ambient/...".
void registerAmbientSounds(Resources& resources);
void buildAmbient(GameObject& root);
/// Paints the marker's pictures into the resources under "World/NavMarker/...".
void registerNavMarkerSprites(Resources& resources);
void buildNavMarker(GameObject& root);

}  // namespace package_templates
}  // namespace dogsim
