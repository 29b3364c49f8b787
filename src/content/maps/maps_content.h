#pragma once

namespace dogsim {

class Resources;
class SceneManager;

/// The outdoor maps of the map list, each registered as a scene under its scene name.
void registerMapScenes(SceneManager& scenes);

/// Each map's picture for map selection, as the sprite its list entry names.
void registerMapsContent(Resources& resources);

}  // namespace dogsim
