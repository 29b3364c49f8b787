#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class GameObject;

/// A round hill (or, with a negative height, a hollow) of the ground.
struct TerrainHill {
  Vector2 centre;
  float radius = 10.0f;
  float height = 2.0f;
};

/// A rectangle of ground kept level at height 0 (roads, yards, building plots).
struct FlatArea {
  Vector2 from;
  Vector2 to;
};

/// The height-field ground, a square centred on the origin.
struct TerrainLayout {
  float size = 200.0f;
  /// Heights a side; the cells are size / (samples - 1) metres wide.
  int samples = 129;
  /// The range of heights the field can hold, in metres.
  float lowest = -6.0f;
  float highest = 18.0f;
  Color colour = Color::hex(0x7CB342);
  /// Hills rising towards the map's edge, so the world ends in slopes.
  float rimHeight = 10.0f;
  std::vector<TerrainHill> hills;
  std::vector<FlatArea> flats;
};

struct RoadLayout {
  Vector2 from;
  Vector2 to;
  float width = 8.0f;
  Color colour = Color::hex(0x616161);
  /// White dashes down the middle.
  bool markings = true;
};

struct HouseLayout {
  Vector2 position;
  float yawDegrees = 0.0f;
  /// Width (X), wall height and depth (Z) before turning.
  Vector3 size{8.0f, 4.0f, 7.0f};
  Color walls = Color::hex(0xFFE0B2);
  Color roof = Color::hex(0xD84315);
  /// Hollow, with a doorway at the front (-Z), for a house the dog walks into.
  bool open = false;
};

enum class TreeKind { Round, Pine, SnowyPine };

struct TreeLayout {
  Vector2 position;
  float height = 5.0f;
  TreeKind kind = TreeKind::Round;
};

/// Trees scattered over a rectangle, the same ones every run; none on the
/// flat areas or in the water.
struct ForestLayout {
  Vector2 from;
  Vector2 to;
  int count = 40;
  TreeKind kind = TreeKind::Round;
  unsigned seed = 1;
};

/// A lake: a hollow of the ground with a swimmable volume of water in it.
struct LakeLayout {
  Vector2 centre;
  float radius = 20.0f;
  float depth = 4.0f;
  /// Where the water's surface lies (the ground's level is 0).
  float surface = -0.4f;
};

/// A template placed by path, as a scene editor drops a prefab and then
/// changes some of its values (`tune`).
struct Placement {
  Placement(std::string path, Vector2 where, float yaw = 0.0f, float height = 0.0f,
            bool fromLevelZero = false)
      : templatePath(std::move(path)),
        position(where),
        yawDegrees(yaw),
        lift(height),
        fromLevel(fromLevelZero) {}

  std::string templatePath;
  Vector2 position;
  float yawDegrees = 0.0f;
  /// Height above the ground under it, or above level 0 with `fromLevel`
  /// (a boat on a lake's surface).
  float lift = 0.0f;
  bool fromLevel = false;
  std::function<void(GameObject&)> tune;
};

/// Everything that makes one outdoor map, as its scene holds it.
struct MapLayout {
  std::string sceneName;
  TerrainLayout terrain;
  std::vector<RoadLayout> roads;
  std::vector<HouseLayout> houses;
  std::vector<TreeLayout> trees;
  std::vector<ForestLayout> forests;
  std::vector<LakeLayout> lakes;
  std::vector<Placement> placements;
  Vector2 dogSpawn;
  float dogYawDegrees = 0.0f;
};

}  // namespace dogsim
