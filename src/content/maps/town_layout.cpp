#include "content/maps/map_layouts.h"
#include "content/maps/map_placements.h"
#include "platform/engine/game_object.h"
#include "world/road_traffic.h"

namespace dogsim {
namespace {

constexpr Color kCream = Color::hex(0xFFE0B2);
constexpr Color kSky = Color::hex(0xB3E5FC);
constexpr Color kMint = Color::hex(0xC8E6C9);
constexpr Color kRose = Color::hex(0xF8BBD0);
constexpr Color kRed = Color::hex(0xD84315);
constexpr Color kSlate = Color::hex(0x546E7A);
constexpr Color kBrown = Color::hex(0x8D6E63);

TerrainLayout Terrain() {
  TerrainLayout t;
  t.hills = {
      {{-82, -80}, 28, 12}, {{86, -62}, 30, 14}, {{-78, 64}, 26, 9}, {{72, 82}, 30, 13}, {{0, 88}, 22, 7}};
  t.flats = {{{-58, -58}, {58, 58}}};
  return t;
}

std::vector<RoadLayout> Roads() {
  return {
      {{-58, 0}, {58, 0}},   {{0, -58}, {0, 58}},   {{-40, -40}, {40, -40}},
      {{40, -40}, {40, 40}}, {{40, 40}, {-40, 40}}, {{-40, 40}, {-40, -40}},
  };
}

std::vector<HouseLayout> Houses() {
  return {
      {{12, 14}, 0, {8, 4, 7}, kCream, kRed},
      {{26, 14}, 0, {9, 5, 7}, kSky, kSlate},
      {{-12, 14}, 0, {8, 4, 7}, kMint, kBrown},
      {{-27, 14}, 0, {10, 4, 7}, kRose, kRed},
      {{12, -14}, 180, {8, 4, 7}, kSky, kRed},
      {{27, -14}, 180, {10, 5, 7}, kCream, kSlate},
      {{20, 51}, 0, {12, 6, 8}, kMint, kSlate},
      {{-20, 51}, 0, {9, 4, 7}, kCream, kBrown},
      {{22, -51}, 180, {9, 4, 7}, kRose, kSlate},
      {{51, 20}, 90, {9, 4, 7}, kCream, kRed},
      {{-51, -20}, 270, {9, 4, 7}, kSky, kBrown},
      // The house the dog walks into, for its indoor spots.
      {{-14, -14}, 180, {10, 4, 9}, kCream, kRed, true},
  };
}

std::vector<TreeLayout> Trees() {
  return {{{-32, 32}, 6}, {{-8, 33}, 5},    {{30, 31}, 6},   {{8, 33}, 5},   {{31, -31}, 5.5f},
          {{8, -33}, 6},  {{-32, -32}, 5},  {{50, 30}, 6},   {{50, -30}, 5}, {{-50, 30}, 5},
          {{-50, 8}, 6},  {{48, 48}, 6.5f}, {{-48, -48}, 6}, {{48, -48}, 5}, {{-48, 48}, 6}};
}

/// The traffic drives the ring road's outer lane, anticlockwise seen from above.
Placement Traffic() {
  Placement road("World/Traffic/Road", {0, 0});
  road.tune = [](GameObject& object) {
    auto* traffic = object.getComponent<RoadTraffic>();
    if (traffic == nullptr) return;
    constexpr float kLane = 42.0f;
    constexpr float kRoadTop = 0.09f;
    traffic->waypoints = {{kLane, kRoadTop, -kLane},
                          {kLane, kRoadTop, kLane},
                          {-kLane, kRoadTop, kLane},
                          {-kLane, kRoadTop, -kLane}};
    traffic->carCount = 3;
    traffic->speed = 7.0f;
  };
  return road;
}

std::vector<Placement> Places() {
  return {
      {"Quests/Town", {0, 0}},
      Traffic(),
      map_placements::sky(9),
      {"World/Ambient", {0, 0}},
      {"World/Cars/ParkedCar", {2.2f, -25}, 0},
      {"World/Cars/ParkedCar", {-2.2f, 22}, 180},
      {"World/Cars/ParkedCar", {25, 2.2f}, 90},
      {"World/Cars/ParkedCar", {-30, -2.2f}, 270},
      {"World/Cars/ParkedCar", {2.2f, 48}, 0},
      {"World/Items/FireHydrant", {5, -8}},
      {"World/Items/FireHydrant", {-5, 8}},
      {"World/Items/FireHydrant", {45, 45}},
      {"World/Items/FireHydrant", {-45, -45}},
      {"World/Items/FireHydrant", {45, -6}},
      {"World/Items/LampPost", {5, 20}},
      {"World/Items/LampPost", {-5, -20}},
      {"World/Items/LampPost", {20, 5}},
      {"World/Items/LampPost", {-20, -5}},
      {"World/Items/LampPost", {5, -45}},
      {"World/Items/LampPost", {-45, 5}},
      {"World/Items/LampPost", {45, 25}},
      {"World/Items/LampPost", {-25, 45}},
      {"World/Items/BoneBox", {32, 27}},
      {"World/Items/BoneBox", {-33, -27}},
      {"World/Items/BoneBox", {-55, 52}},
      {"World/Items/Bone", {10, -30}},
      {"World/Items/Bone", {-8, 25}},
      {"World/Items/Bone", {35, -10}},
      {"World/Items/Bone", {-36, 12}},
      {"World/Items/Bone", {15, 36}},
      {"World/Items/Bone", {-3, -50}},
      {"World/Toys/BallRing", {-20, 30}, 180},
      {"World/Toys/Frisbee", {-14, 25}, 0, 0.2f},
      {"World/Items/HitBall", {-28, 24}},
      {"World/Items/PitchingMachine", {-30, 30}, 90},
      {"World/Zones/ThemeZone", {30, 24}},
      {"World/Doors/SwingDoor", {-14, -9.5f}, 180},
      {"World/Zones/IndoorEat", {-17, -16}},
      {"World/Zones/IndoorSleep", {-11, -16.5f}},
      {"World/Zones/Mailbox", {9, 8.5f}},
      {"World/Zones/Sprinklers", {-26, 33}},
      {"World/Birds/Flock", {15, 25}},
      {"World/Birds/Flock", {-40, -25}},
      {"World/Items/Portal", {20, -30}},
      map_placements::markerTowards("Portal(Clone)", {20, -30}),
      {"World/Spawners/Deer", {-70, -30}},
      {"World/Spawners/Boar", {70, 30}},
      {"World/Spawners/Fox", {-30, 70}},
  };
}

}  // namespace

MapLayout townLayout() {
  MapLayout map;
  map.sceneName = "Town";
  map.terrain = Terrain();
  map.roads = Roads();
  map.houses = Houses();
  map.trees = Trees();
  map.forests = {{{-95, -95}, {95, 95}, 70, TreeKind::Round, 7}};
  map.placements = Places();
  map.dogSpawn = {-6, -54};
  map.dogYawDegrees = 0;
  return map;
}

}  // namespace dogsim
