/*
 * Holds the values of the Lakeside map and builds nothing itself. lakesideLayout gathers the
 * terrain, paths, houses and placements of the helpers above it into one MapLayout, the form
 * buildMap reads. Positions are ground coordinates with the origin at the map's centre, and they
 * depend on one another: the cabin, its door, its indoor zones and the flat ground under them have
 * to move together.
 */
#include "content/maps/map_layouts.h"
#include "content/maps/map_placements.h"
#include "platform/engine/game_object.h"
#include "world/ship_float_ai.h"

namespace dogsim {
namespace {

constexpr Color kPath = Color::hex(0xA1887F);
constexpr Color kLogs = Color::hex(0x8D6E63);
constexpr Color kPlanks = Color::hex(0xBCAAA4);
constexpr Color kRoofGreen = Color::hex(0x558B2F);
constexpr Color kRoofBrown = Color::hex(0x5D4037);
constexpr LakeLayout kLake{{10, 28}, 32, 5, -0.4f};

TerrainLayout Terrain() {
  TerrainLayout t;
  t.colour = Color::hex(0x689F38);
  t.hills = {{{-70, 70}, 32, 11}, {{70, -70}, 32, 12}, {{78, 40}, 26, 8},  {{-30, -78}, 26, 8},
             {{-75, -10}, 22, 6}, {{45, 75}, 20, 7},   {{-45, 30}, 14, 3}, {{40, -25}, 12, 2}};
  // Flats level the hills only, and lakes are dug afterwards. The third area ends at z -6, while
  // the lake, of radius 32 round z 28, ends at z -4, so the path there stays level.
  t.flats = {{{-56, -34}, {-24, -6}}, {{-12, -62}, {4, -44}}, {{-10, -14}, {30, -6}}};
  return t;
}

std::vector<RoadLayout> Paths() {
  return {
      {{-4, -60}, {-4, -10}, 4, kPath, false},
      {{-4, -10}, {-33, -22}, 4, kPath, false},
      {{-4, -10}, {28, -10}, 4, kPath, false},
  };
}

std::vector<HouseLayout> Houses() {
  // A house's front faces -Z before turning. 270 degrees turns the cabin's front to +X, so its
  // doorway lies at x -40 + 4.5 = -35.5, where Places puts the swing door.
  return {
      // The cabin the dog walks into, for its indoor spots.
      {{-40, -22}, 270, {11, 4, 9}, kLogs, kRoofGreen, true},
      {{-50, -8}, 0, {7, 3.5f, 6}, kPlanks, kRoofBrown},
      {{22, -16}, 180, {6, 3, 5}, kLogs, kRoofBrown},
  };
}

/// The boat afloat on the lake near its southern shore.
Placement Boat() {
  // The lift counts from level 0 because the lake's bed lies near -1.86 here; counted from the
  // bed, the boat would start under water.
  Placement boat("World/Vehicles/Boat", {10, 8}, 0, kLake.surface, true);
  boat.tune = [](GameObject& object) {
    if (auto* floating = object.getComponent<ShipFloatAI>()) floating->waterLevel = kLake.surface;
  };
  return boat;
}

std::vector<Placement> Places() {
  return {
      {"Quests/Lakeside", {0, 0}},
      map_placements::sky(16),
      {"World/Ambient", {0, 0}},
      Boat(),
      {"World/Items/Shower", {-12, -8}},
      {"World/Items/LampPost", {0, -30}},
      {"World/Items/LampPost", {-20, -17}},
      {"World/Items/LampPost", {18, -7}},
      {"World/Items/BoneBox", {-52, 20}},
      {"World/Items/BoneBox", {55, 5}},
      {"World/Items/BoneBox", {-10, 60}},
      {"World/Items/Bone", {-20, 10}},
      {"World/Items/Bone", {35, -35}},
      {"World/Items/Bone", {-60, -50}},
      {"World/Items/Bone", {50, 30}},
      {"World/Items/Bone", {-35, 50}},
      {"World/Toys/BallRing", {12, -30}, 0},
      {"World/Toys/Frisbee", {4, -36}, 0, 0.2f},
      {"World/Zones/ThemeZone", {-8, -40}},
      {"World/Doors/SwingDoor", {-35.5f, -22}, 270},
      {"World/Zones/IndoorTennis", {-38, -25}},
      {"World/Zones/IndoorPitch", {-38, -19}},
      {"World/Zones/Mailbox", {-47, -13}},
      {"World/Birds/Flock", {30, 60}},
      {"World/Birds/Flock", {-60, 0}},
      {"World/Birds/Flock", {10, 28}},
      {"World/Items/Portal", {25, -45}},
      map_placements::markerTowards("Portal(Clone)", {25, -45}),
      {"World/Spawners/Deer", {-60, 40}},
      {"World/Spawners/Deer", {-20, 68}},
      {"World/Spawners/Boar", {60, 50}},
      {"World/Spawners/Fox", {50, -60}},
      {"World/Spawners/Fox", {-62, -60}},
  };
}

}  // namespace

MapLayout lakesideLayout() {
  MapLayout map;
  map.sceneName = "Lakeside";
  map.terrain = Terrain();
  map.roads = Paths();
  map.houses = Houses();
  map.trees = {{{2, -22}, 6}, {{-16, -30}, 5}, {{30, -20}, 6.5f}, {{-28, 4}, 5.5f}};
  // Both forests cover the same rectangle, so they need different seeds; with one seed the round
  // trees would land on the pines' spots.
  map.forests = {{{-95, -95}, {95, 95}, 170, TreeKind::Pine, 3},
                 {{-95, -95}, {95, 95}, 70, TreeKind::Round, 11}};
  map.lakes = {kLake};
  map.placements = Places();
  map.dogSpawn = {-4, -54};
  map.dogYawDegrees = 0;
  return map;
}

}  // namespace dogsim
