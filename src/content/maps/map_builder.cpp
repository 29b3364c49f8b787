#include "content/maps/map_builder.h"

#include "content/maps/map_scenery.h"
#include "content/maps/map_terrain.h"
#include "content/maps/template_placer.h"
#include "content/world/outdoor_stage.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/physics/terrain_collider.h"
#include "world/sky_manager.h"

namespace dogsim {
namespace {

/// Calls `build` with each item and its number.
template <typename Item, typename Build>
void EachNumbered(const std::vector<Item>& items, Build build) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    build(items[i], static_cast<int>(i));
  }
}

void BuildScenery(const MapLayout& layout, const TerrainCollider& ground) {
  EachNumbered(layout.roads, [&](const RoadLayout& road, int i) { map_scenery::road(ground, road, i); });
  EachNumbered(layout.houses, [&](const HouseLayout& house, int i) { map_scenery::house(ground, house, i); });
  EachNumbered(layout.trees, [&](const TreeLayout& tree, int i) { map_scenery::tree(ground, tree, i); });
  EachNumbered(layout.forests,
               [&](const ForestLayout& forest, int i) { map_scenery::forest(ground, layout, forest, i); });
  EachNumbered(layout.lakes, [](const LakeLayout& lake, int i) { map_scenery::lake(lake, i); });
  map_scenery::boundary(layout.terrain);
}

}  // namespace

void buildMap(const MapLayout& layout) {
  const TerrainCollider& ground = buildMapTerrain(layout);
  TemplatePlacer placer(layout.sceneName, [&ground](Vector2 point) { return groundHeightAt(ground, point); });
  BuildScenery(layout, ground);
  // The dog and its HUD come before the placed templates: the HUD's canvas is then the scene's first,
  // the one the care manager and the panels join, under no canvas of a placed template.
  buildOutdoorStage({layout.dogSpawn.x, groundHeightAt(ground, layout.dogSpawn), layout.dogSpawn.y},
                    layout.dogYawDegrees);
  for (const Placement& placement : layout.placements) placer.place(placement);
  // A fixed sun where the map has no sky to move one.
  if (GameObject::findObjectOfType<SkyManager>() == nullptr) world_kit::sun();
}

}  // namespace dogsim
