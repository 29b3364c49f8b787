/*
 * Turns the roads, houses, trees, lakes and edges of a layout into scene objects. Heights are read
 * from the terrain's collider, so the ground has to be built first. Houses and trees are made of
 * parts in the local space of a root that stands on the ground, so moving or turning the root
 * carries them all. Parts made by solid stop bodies, while those made by world_kit::shape alone
 * get no collider here. forest only chooses spots and heights and leaves the building to tree.
 */
#include "content/maps/map_scenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/maps/map_terrain.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim::map_scenery {
namespace {

constexpr Color kMarking = Color::hex(0xFAFAFA);
constexpr Color kTrunk = Color::hex(0x795548);
constexpr Color kPine = Color::hex(0x2E7D32);
constexpr Color kSnow = Color::hex(0xF5F7FA);
constexpr Color kFloor = Color::hex(0xBCAAA4);
constexpr float kWall = 0.3f;
/// The doorway of a walk-in house: as wide and high as a door's frame.
constexpr float kDoorWidth = 2.0f;
constexpr float kDoorHeight = 2.5f;
/// Metres of road laid flat at a time.
constexpr float kRoadPiece = 5.0f;
// On level ground the 0.06 thick slab then hovers 0.03 above the terrain, so the two surfaces do
// not flicker through each other.
constexpr float kRoadLift = 0.06f;

std::string numbered(const char* name, int index) { return std::string(name) + std::to_string(index); }

Vector3 onGround(const TerrainCollider& ground, Vector2 point, float lift = 0.0f) {
  return {point.x, groundHeightAt(ground, point) + lift, point.y};
}

// One size serves both the mesh and the collider, so what is seen is what blocks. The position is
// the part's centre: a part standing on the floor needs half its height as y.
GameObject* solid(const char* name, Transform& parent, Vector3 size, Color color, Vector3 localCentre) {
  GameObject* part = world_kit::shape(name, &parent, ProceduralMesh::box(size), color, localCentre);
  part->addComponent<BoxCollider>()->setSize(size);
  return part;
}

/// A four-sided roof over a footprint of `width` by `depth`, its eaves at `height`.
void roof(Transform& house, float width, float depth, float height, Color color) {
  GameObject* holder = GameObject::create("Roof", &house);
  holder->transform().setLocalPosition({0.0f, height + 1.2f, 0.0f});
  // The stretch sits on the holder and the turn on its child, so the pyramid is turned first and
  // then stretched along the walls. With both on one object, a footprint that is not square would
  // get a rhombus for a roof. The added 1 makes the eaves overhang by half a metre on each side.
  holder->transform().setLocalScale({width + 1.0f, 2.4f, depth + 1.0f});
  // A four-segment cone is a pyramid standing on its corners; turned by 45 degrees its sides face the walls.
  world_kit::shape("RoofShape", &holder->transform(), ProceduralMesh::cone(std::sqrt(2.0f), 1.0f, 4), color,
                   Vector3::zero(), Quaternion::euler(0.0f, 45.0f, 0.0f));
}

void solidWalls(Transform& house, const HouseLayout& layout) {
  const Vector3 s = layout.size;
  solid("Walls", house, s, layout.walls, {0.0f, s.y * 0.5f, 0.0f});
  // Half the door's 0.1 thickness is added to the wall's front, so its back touches the wall and
  // its face stands clear of it. The windows do the same.
  world_kit::shape("Door", &house, ProceduralMesh::box({1.4f, 2.2f, 0.1f}), Color::hex(0x6D4C41),
                   {0.0f, 1.1f, -s.z * 0.5f - 0.05f});
  for (float side : {-1.0f, 1.0f}) {
    world_kit::shape("Window", &house, ProceduralMesh::box({1.2f, 1.0f, 0.1f}), Color::hex(0x90CAF9),
                     {side * s.x * 0.3f, s.y * 0.6f, -s.z * 0.5f - 0.05f});
  }
}

void hollowWalls(Transform& house, const HouseLayout& layout) {
  const Vector3 s = layout.size;
  const float y = s.y * 0.5f;
  GameObject* floor = solid("Floor", house, {s.x, 0.1f, s.z}, kFloor, {0.0f, 0.05f, 0.0f});
  floor->getComponent<BoxCollider>()->setWalkable(true);
  solid("BackWall", house, {s.x, s.y, kWall}, layout.walls, {0.0f, y, s.z * 0.5f});
  solid("LeftWall", house, {kWall, s.y, s.z}, layout.walls, {-s.x * 0.5f, y, 0.0f});
  solid("RightWall", house, {kWall, s.y, s.z}, layout.walls, {s.x * 0.5f, y, 0.0f});
  // The front is two piers with the doorway between them. For a house 11 wide each pier is (11 -
  // 2) / 2 = 4.5, centred at 3.25, and so reaches from the doorway's edge at 1 to the corner at
  // 5.5. The house has to be wider than kDoorWidth and higher than kDoorHeight.
  const float pier = (s.x - kDoorWidth) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    solid("FrontWall", house, {pier, s.y, kWall}, layout.walls,
          {side * (kDoorWidth + pier) * 0.5f, y, -s.z * 0.5f});
  }
  // Fills the wall above the doorway: with walls 4 high it is 1.5 high and centred at 3.25, from
  // 2.5 up to 4.
  solid("OverDoor", house, {kDoorWidth, s.y - kDoorHeight, kWall}, layout.walls,
        {0.0f, (s.y + kDoorHeight) * 0.5f, -s.z * 0.5f});
}

void roundTree(Transform& root, float height) {
  // A map has a hundred trees or more; a crown needs fewer facets than a dog's head.
  constexpr int kSegments = 16;
  constexpr int kRings = 10;
  world_kit::shape("Crown", &root, ProceduralMesh::sphere(height * 0.55f, kSegments, kRings),
                   Color::hex(0x43A047), {0.0f, height * 0.62f, 0.0f});
  world_kit::shape("CrownTop", &root, ProceduralMesh::sphere(height * 0.38f, kSegments, kRings),
                   Color::hex(0x66BB6A), {0.1f, height * 0.86f, -0.05f});
}

void pineTree(Transform& root, float height, bool snowy) {
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    // Tiers narrow from 0.55 to 0.29 of the height. They rise by 0.2 while each is 0.4 tall, so
    // neighbours overlap by half and no trunk shows between them.
    const float width = height * (0.55f - 0.13f * t);
    const float y = height * (0.42f + 0.2f * t);
    world_kit::shape("Needles", &root, ProceduralMesh::cone(width, height * 0.4f, 10), kPine,
                     {0.0f, y, 0.0f});
    if (snowy) {
      // The cap's base lies where the needles have narrowed to 0.425 of the tier's width; at 0.45
      // the snow stays just outside them and is seen.
      world_kit::shape("Snow", &root, ProceduralMesh::cone(width * 0.45f, height * 0.18f, 10), kSnow,
                       {0.0f, y + height * 0.12f, 0.0f});
    }
  }
}

/// The same sequence of numbers 0..1 for the same seed, whatever the game's random seed.
class Scatter {
 public:
  // The shifts and xors in next can never leave a state of 0; the added 1 starts seed 0 at 1
  // instead.
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 10000u) / 10000.0f;
  }

 private:
  unsigned state_;
};

/// Room kept free of trees round flat areas, roads and houses.
constexpr float kClearance = 2.0f;

bool onFlatArea(const TerrainLayout& terrain, Vector2 point) {
  return std::any_of(terrain.flats.begin(), terrain.flats.end(), [&](const FlatArea& flat) {
    return point.x >= std::min(flat.from.x, flat.to.x) - kClearance &&
           point.x <= std::max(flat.from.x, flat.to.x) + kClearance &&
           point.y >= std::min(flat.from.y, flat.to.y) - kClearance &&
           point.y <= std::max(flat.from.y, flat.to.y) + kClearance;
  });
}

float distanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
  const Vector2 run = to - from;
  const float lengthSquared = Vector2::dot(run, run);
  // The clamp makes points beyond an end measure to that end. A road of no length would divide by
  // zero, so it counts as the single point `from`.
  const float t =
      lengthSquared > 0.0f ? std::clamp(Vector2::dot(point - from, run) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (point - (from + run * t)).magnitude();
}

bool onRoad(const MapLayout& layout, Vector2 point) {
  return std::any_of(layout.roads.begin(), layout.roads.end(), [&](const RoadLayout& road) {
    return distanceToSegment(point, road.from, road.to) < road.width * 0.5f + kClearance;
  });
}

bool nearHouse(const MapLayout& layout, Vector2 point) {
  return std::any_of(layout.houses.begin(), layout.houses.end(), [&](const HouseLayout& house) {
    // The house's yaw is not needed: half the diagonal of a rectangle is at most 0.71 of its
    // longer side, so 0.75 covers the corners at any angle. A house of 11 by 9 keeps 8.25 + 2 =
    // 10.25 metres clear.
    return (point - house.position).magnitude() < std::max(house.size.x, house.size.z) * 0.75f + kClearance;
  });
}

bool keptClear(const MapLayout& layout, Vector2 point) {
  return onFlatArea(layout.terrain, point) || onRoad(layout, point) || nearHouse(layout, point);
}

}  // namespace

void road(const TerrainCollider& ground, const RoadLayout& layout, int index) {
  GameObject* road = GameObject::create(numbered("Road", index));
  const Vector2 run = layout.to - layout.from;
  // Rounding up keeps pieces at or under kRoadPiece: 31.4 metres make 7 pieces of about 4.5. At
  // least one piece is kept because the lengths below are divided by the count.
  const int pieces = std::max(1, static_cast<int>(std::ceil(run.magnitude() / kRoadPiece)));
  // Short pieces, each laid from the ground under one end to the ground under the other, follow the slopes.
  auto slab = ProceduralMesh::box();
  auto dash = ProceduralMesh::box({0.25f, 0.02f, run.magnitude() / static_cast<float>(pieces) * 0.45f});
  for (int k = 0; k < pieces; ++k) {
    const Vector3 a =
        onGround(ground, layout.from + run * (static_cast<float>(k) / static_cast<float>(pieces)), kRoadLift);
    const Vector3 b = onGround(
        ground, layout.from + run * (static_cast<float>(k + 1) / static_cast<float>(pieces)), kRoadLift);
    const Quaternion along = Quaternion::lookRotation(b - a);
    GameObject* piece =
        world_kit::shape("RoadPiece", &road->transform(), slab, layout.colour, (a + b) * 0.5f, along);
    // The extra 0.1 pushes each piece 0.05 past both ends, closing the cracks where the slope
    // changes between pieces.
    piece->transform().setLocalScale({layout.width, 0.06f, (b - a).magnitude() + 0.1f});
    if (layout.markings) {
      // The offset is turned with the piece, so on a slope too the 0.02 thick dash rests on the
      // slab's top, 0.03 above its middle.
      world_kit::shape("Marking", &road->transform(), dash, kMarking,
                       (a + b) * 0.5f + along * Vector3{0.0f, 0.04f, 0.0f}, along);
    }
  }
}

void house(const TerrainCollider& ground, const HouseLayout& layout, int index) {
  GameObject* root = GameObject::create(numbered(layout.open ? "OpenHouse" : "House", index));
  // Only the height under the centre counts, so on sloping ground one side would hang and the
  // other sink; plots belong on flat areas.
  root->transform().setPosition(onGround(ground, layout.position));
  root->transform().setRotation(Quaternion::euler(0.0f, layout.yawDegrees, 0.0f));
  layout.open ? hollowWalls(root->transform(), layout) : solidWalls(root->transform(), layout);
  roof(root->transform(), layout.size.x, layout.size.z, layout.size.y, layout.roof);
}

void tree(const TerrainCollider& ground, const TreeLayout& layout, int index) {
  GameObject* root = GameObject::create(numbered("Tree", index));
  // Sinking the tree by 0.2 keeps the downhill side of the trunk's foot in the ground on a slope.
  root->transform().setPosition(onGround(ground, layout.position, -0.2f));
  const float h = layout.height;
  solid("Trunk", root->transform(), {0.5f, h * 0.5f, 0.5f}, kTrunk, {0.0f, h * 0.25f, 0.0f});
  if (layout.kind == TreeKind::Round) {
    roundTree(root->transform(), h);
  } else {
    pineTree(root->transform(), h, layout.kind == TreeKind::SnowyPine);
  }
}

void forest(const TerrainCollider& ground, const MapLayout& layout, const ForestLayout& forestLayout,
            int index) {
  Scatter scatter(forestLayout.seed);
  const Vector2 span = forestLayout.to - forestLayout.from;
  for (int i = 0; i < forestLayout.count; ++i) {
    // Braces evaluate their values from left to right, so x always takes the first number and y
    // the second.
    const Vector2 point = forestLayout.from + Vector2::scale(span, {scatter.next(), scatter.next()});
    const float height = 4.5f + 3.0f * scatter.next();
    // The test comes after all three numbers are drawn, so a rejected tree uses up as many as a
    // planted one, and a new road removes trees without moving the rest. The count is therefore
    // the number of tries. Ground below 0 rules out the lake's hollow, including its shore above
    // the water.
    if (keptClear(layout, point) || groundHeightAt(ground, point) < 0.0f) continue;
    // Forest 1 starts at Tree1000, so the forests' names stay apart while each count is at most
    // 1000.
    tree(ground, {point, height, forestLayout.kind}, index * 1000 + i);
  }
}

void lake(const LakeLayout& layout, int index) {
  const float bottom = -layout.depth - 0.5f;
  // The water is a square box reaching 0.9 of the radius to each side. There the hollow has
  // dropped by only 3.6 percent of its depth, 0.18 for a depth of 5, so with the surface at -0.4
  // the box's sides are hidden in the bank.
  const float side = layout.radius * 1.8f;
  world_kit::water(numbered("Water", index),
                   {layout.centre.x, (layout.surface + bottom) * 0.5f, layout.centre.y},
                   {side, layout.surface - bottom, side});
}

void boundary(const TerrainLayout& terrain) {
  // The walls stand 1 metre inside the terrain's edge, so the dog meets them before the ground
  // ends.
  const float half = terrain.size * 0.5f - 1.0f;
  const float height = terrain.highest + 20.0f;
  GameObject* edge = GameObject::create("MapEdge");
  for (Vector3 centre :
       {Vector3{half, 0, 0}, Vector3{-half, 0, 0}, Vector3{0, 0, half}, Vector3{0, 0, -half}}) {
    GameObject* wall = GameObject::create("EdgeWall", &edge->transform());
    wall->transform().setPosition(centre);
    // A wall set off along X has to run along Z, and the other way round. Its box is centred on
    // level 0, hence the doubled height: it reaches 20 metres above the highest ground.
    const bool alongZ = centre.x != 0.0f;
    wall->addComponent<BoxCollider>()->setSize(
        {alongZ ? 1.0f : terrain.size, height * 2.0f, alongZ ? terrain.size : 1.0f});
  }
}

}  // namespace dogsim::map_scenery
