#include "content/maps/map_terrain.h"

#include <algorithm>
#include <cmath>

#include "content/maps/ground_texture.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim {
namespace {

/// How far from a flat area the ground takes to reach its own height again.
constexpr float kFlatBlend = 6.0f;
/// Metres a side of one tile of the ground's light and dark patches.
constexpr float kPatchTile = 12.0f;
/// The share of the map's half-width at which the rim starts to rise.
constexpr float kRimStart = 0.78f;

float smoothStep(float from, float to, float value) {
  const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// A bump that is `height` at its centre and falls smoothly to 0 at `radius`.
float bump(Vector2 point, Vector2 centre, float radius, float height) {
  const float d = (point - centre).magnitude() / radius;
  if (d >= 1.0f) return 0.0f;
  const float fall = 1.0f - d * d;
  return height * fall * fall;
}

/// How far outside the rectangle the point lies (0 inside).
float distanceOutside(Vector2 point, const FlatArea& area) {
  const float dx = std::max(
      {std::min(area.from.x, area.to.x) - point.x, 0.0f, point.x - std::max(area.from.x, area.to.x)});
  const float dz = std::max(
      {std::min(area.from.y, area.to.y) - point.y, 0.0f, point.y - std::max(area.from.y, area.to.y)});
  return std::sqrt(dx * dx + dz * dz);
}

float shapedHeight(const MapLayout& layout, Vector2 point) {
  const TerrainLayout& terrain = layout.terrain;
  float height = 0.0f;
  for (const TerrainHill& hill : terrain.hills) height += bump(point, hill.centre, hill.radius, hill.height);
  float level = 1.0f;
  for (const FlatArea& flat : terrain.flats) {
    level = std::min(level, smoothStep(0.0f, kFlatBlend, distanceOutside(point, flat)));
  }
  height *= level;
  for (const LakeLayout& lake : layout.lakes) height += bump(point, lake.centre, lake.radius, -lake.depth);
  const float edge = std::max(std::abs(point.x), std::abs(point.y)) / (terrain.size * 0.5f);
  height += terrain.rimHeight * smoothStep(kRimStart, 1.0f, edge);
  return std::clamp(height, terrain.lowest, terrain.highest);
}

/// Heights of the grid as shares of the field's range, row 0 at -Z.
std::vector<float> gridHeights(const MapLayout& layout) {
  const TerrainLayout& terrain = layout.terrain;
  const int samples = std::max(2, terrain.samples);
  const float cell = terrain.size / static_cast<float>(samples - 1);
  const float half = terrain.size * 0.5f;
  std::vector<float> shares;
  shares.reserve(static_cast<std::size_t>(samples) * static_cast<std::size_t>(samples));
  for (int z = 0; z < samples; ++z) {
    for (int x = 0; x < samples; ++x) {
      const Vector2 point{static_cast<float>(x) * cell - half, static_cast<float>(z) * cell - half};
      shares.push_back((shapedHeight(layout, point) - terrain.lowest) / (terrain.highest - terrain.lowest));
    }
  }
  return shares;
}

}  // namespace

TerrainCollider& buildMapTerrain(const MapLayout& layout) {
  const TerrainLayout& terrain = layout.terrain;
  const int samples = std::max(2, terrain.samples);
  const Vector3 size{terrain.size, terrain.highest - terrain.lowest, terrain.size};
  std::vector<float> heights = gridHeights(layout);
  GameObject* ground = GameObject::create("Terrain");
  ground->transform().setPosition({-terrain.size * 0.5f, terrain.lowest, -terrain.size * 0.5f});
  GameObject* surface = world_kit::shape("TerrainSurface", &ground->transform(),
                                         ProceduralMesh::heightField(heights, samples, samples, size),
                                         terrain.colour, {terrain.size * 0.5f, 0.0f, terrain.size * 0.5f});
  Material& look = surface->getComponent<MeshRenderer>()->material;
  look.texture = paintGroundTexture();
  look.textureScale = Vector2{1.0f, 1.0f} * (terrain.size / kPatchTile);
  auto* collider = ground->addComponent<TerrainCollider>();
  collider->setHeights(samples, samples, std::move(heights), size);
  collider->setWalkable(true);
  return *collider;
}

float groundHeightAt(const TerrainCollider& ground, Vector2 point) {
  const Vector3 origin = ground.transform().position();
  return origin.y + ground.heightAt(point.x - origin.x, point.y - origin.z);
}

}  // namespace dogsim
