#pragma once

#include "content/maps/map_layout.h"

namespace dogsim {

class TerrainCollider;

/// The built parts of a map that carry no game behaviour, each set on the
/// ground under it.
namespace map_scenery {

/// A grey road with white dashes down its middle; drawn only, the ground under it carries the dog.
void road(const TerrainCollider& ground, const RoadLayout& road, int index);
/// A house with a pitched roof; solid, or hollow with a doorway at its front.
void house(const TerrainCollider& ground, const HouseLayout& house, int index);
/// A tree whose trunk stops the dog.
void tree(const TerrainCollider& ground, const TreeLayout& tree, int index);
/// The forest's trees, the same every run, none on the flat areas, roads or houses or in the water.
void forest(const TerrainCollider& ground, const MapLayout& layout, const ForestLayout& forest, int index);
/// The lake's water volume.
void lake(const LakeLayout& lake, int index);
/// Unseen walls round the map's edge.
void boundary(const TerrainLayout& terrain);

}  // namespace map_scenery
}  // namespace dogsim
