#include "content/maps/map_builder.h"

#include "content/maps/map_scenery.h"
#include "content/maps/map_terrain.h"
#include "content/maps/template_placer.h"
#include "content/world/outdoor_stage.h"
#include "content/world/world_kit.h"
#include "platform/physics/terrain_collider.h"

namespace dogsim {
namespace {

constexpr const char* kSky = "World/Sky";

void BuildScenery(const MapLayout& layout, const TerrainCollider& ground) {
  for (std::size_t i = 0; i < layout.roads.size(); ++i)
    map_scenery::road(ground, layout.roads[i], static_cast<int>(i));
  for (std::size_t i = 0; i < layout.houses.size(); ++i) {
    map_scenery::house(ground, layout.houses[i], static_cast<int>(i));
  }
  for (std::size_t i = 0; i < layout.trees.size(); ++i)
    map_scenery::tree(ground, layout.trees[i], static_cast<int>(i));
  for (std::size_t i = 0; i < layout.forests.size(); ++i) {
    map_scenery::forest(ground, layout, layout.forests[i], static_cast<int>(i));
  }
  for (std::size_t i = 0; i < layout.lakes.size(); ++i)
    map_scenery::lake(layout.lakes[i], static_cast<int>(i));
  map_scenery::boundary(layout.terrain);
}

/// The sky with its moving sun; a fixed sun until the sky is there.
void BuildSky(TemplatePlacer& placer) {
  if (placer.place({kSky, {0.0f, 0.0f}}) == nullptr) world_kit::sun();
}

}  // namespace

void buildMap(const MapLayout& layout) {
  const TerrainCollider& ground = buildMapTerrain(layout);
  TemplatePlacer placer(layout.sceneName, [&ground](Vector2 point) { return groundHeightAt(ground, point); });
  BuildSky(placer);
  BuildScenery(layout, ground);
  for (const Placement& placement : layout.placements) placer.place(placement);
  buildOutdoorStage({layout.dogSpawn.x, groundHeightAt(ground, layout.dogSpawn), layout.dogSpawn.y},
                    layout.dogYawDegrees);
}

}  // namespace dogsim
