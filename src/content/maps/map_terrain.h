#pragma once

#include "content/maps/map_layout.h"

namespace dogsim {

class TerrainCollider;

/// The map's ground: a walkable height field shaped by the layout's hills,
/// lakes, rim and flat areas, drawn in the terrain colour. Returns its collider,
/// which answers the ground's height for placing things on it.
TerrainCollider& buildMapTerrain(const MapLayout& layout);

/// The ground's height at a point of the map, in world space.
float groundHeightAt(const TerrainCollider& ground, Vector2 point);

}  // namespace dogsim
