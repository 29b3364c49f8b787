#include "content/maps/map_layouts.h"
#include "content/maps/map_placements.h"

namespace dogsim {
namespace {

constexpr Color kTrack = Color::hex(0xCFD8DC);
constexpr Color kLogs = Color::hex(0x8D6E63);
constexpr Color kRed = Color::hex(0xC62828);
constexpr Color kSnowRoof = Color::hex(0xFAFAFA);

TerrainLayout Terrain() {
  TerrainLayout t;
  t.colour = Color::hex(0xECEFF1);
  t.highest = 24.0f;
  t.rimHeight = 12.0f;
  t.hills = {{{-80, 0}, 48, 18}, {{80, 10}, 48, 18}, {{0, 90}, 34, 12}, {{-40, -85}, 30, 10},
             {{45, -80}, 28, 9}, {{-30, 50}, 16, 4}, {{35, 30}, 14, 3}, {{-5, -10}, 18, 2.5f}};
  t.flats = {{{-18, -66}, {18, -34}}, {{-30, 22}, {-12, 40}}, {{14, -18}, {34, -2}}, {{16, 38}, {30, 52}}};
  return t;
}

std::vector<HouseLayout> Houses() {
  return {
      // The cabin the dog walks into, for its indoor spots.
      {{-21, 31}, 270, {11, 4, 9}, kLogs, kSnowRoof, true},
      {{24, -10}, 90, {8, 4, 7}, kRed, kSnowRoof},
      {{23, 45}, 0, {7, 3.5f, 6}, kLogs, kSnowRoof},
  };
}

std::vector<Placement> Places() {
  return {
      {"Quests/SnowValley", {0, 0}},
      map_placements::sky(11),
      {"World/Ambient", {0, 0}},
      {"World/Vehicles/Sled", {6, -42}, 0},
      {"World/Zones/VegetableStand", {-10, -40}, 90},
      {"World/Zones/Bomb", {12, 18}},
      {"World/Items/LampPost", {4, -28}},
      {"World/Items/LampPost", {-4, 0}},
      {"World/Items/LampPost", {4, 24}},
      {"World/Items/LampPost", {-12, 20}},
      {"World/Items/BoneBox", {-40, -30}},
      {"World/Items/BoneBox", {45, -40}},
      {"World/Items/BoneBox", {0, 62}},
      {"World/Items/Bone", {10, -20}},
      {"World/Items/Bone", {-25, -5}},
      {"World/Items/Bone", {30, 60}},
      {"World/Items/Bone", {-45, 55}},
      {"World/Items/Bone", {50, 0}},
      {"World/Toys/BallRing", {12, -60}, 270},
      {"World/Toys/Frisbee", {8, -52}, 0, 0.2f},
      {"World/Zones/ThemeZone", {-8, -58}},
      {"World/Doors/SwingDoor", {-16.5f, 31}, 270},
      {"World/Zones/IndoorEat", {-23, 28}},
      {"World/Zones/IndoorSleep", {-23, 34}},
      {"World/Zones/Mailbox", {-12, 24}},
      {"World/Birds/Flock", {-10, 10}},
      {"World/Birds/Flock", {40, 55}},
      {"World/Items/Portal", {26, 8}},
      map_placements::markerTowards("Portal(Clone)", {26, 8}),
      {"World/Spawners/Deer", {-50, -50}},
      {"World/Spawners/Boar", {50, 55}},
      {"World/Spawners/Boar", {-55, 20}},
      {"World/Spawners/Fox", {-45, 62}},
      {"World/Spawners/Fox", {50, -15}},
  };
}

}  // namespace

MapLayout snowValleyLayout() {
  MapLayout map;
  map.sceneName = "SnowValley";
  map.terrain = Terrain();
  map.roads = {{{0, -66}, {0, 66}, 6, kTrack, false}, {{0, -10}, {19, -10}, 5, kTrack, false}};
  map.houses = Houses();
  map.trees = {{{-20, -50}, 6, TreeKind::SnowyPine},
               {{20, -40}, 7, TreeKind::SnowyPine},
               {{-8, 30}, 5, TreeKind::SnowyPine}};
  map.forests = {{{-95, -95}, {95, 95}, 150, TreeKind::SnowyPine, 5}};
  map.placements = Places();
  map.dogSpawn = {-4, -48};
  map.dogYawDegrees = 0;
  return map;
}

}  // namespace dogsim
