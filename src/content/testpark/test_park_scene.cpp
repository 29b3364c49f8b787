#include <cmath>

#include "content/testpark/test_park.h"
#include "content/world/outdoor_stage.h"
#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim {
namespace {

constexpr Color kGrass = Color::hex(0x7CB342);
constexpr Color kEarth = Color::hex(0xA1887F);
constexpr Color kStone = Color::hex(0x90A4AE);

/// A solid box of ground: `from` and `to` are opposite corners.
GameObject* Block(const char* name, Vector3 from, Vector3 to, Color color) {
  const Vector3 size{std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.z - from.z)};
  GameObject* block = world_kit::shape(name, nullptr, ProceduralMesh::box(size), color, (from + to) * 0.5f);
  BoxCollider* box = block->addComponent<BoxCollider>();
  box->setSize(size);
  box->setWalkable(true);
  return block;
}

/// A tilted board whose upper face runs from `low` to `high` (both on its centre line).
GameObject* Ramp(const char* name, Vector3 low, Vector3 high, float width, Color color) {
  const Vector3 run = high - low;
  const float length = run.magnitude();
  const float thickness = 0.6f;
  GameObject* ramp = world_kit::shape(name, nullptr, ProceduralMesh::box({width, thickness, length}), color,
                                      Vector3::zero(), Quaternion::lookRotation(run));
  Transform& t = ramp->transform();
  t.setPosition((low + high) * 0.5f - t.up() * (thickness * 0.5f));
  BoxCollider* box = ramp->addComponent<BoxCollider>();
  box->setSize({width, thickness, length});
  box->setWalkable(true);
  return ramp;
}

void BuildGround() {
  // The ground leaves a hole for the pool between x 4..14 and z 14..26.
  Block("Ground", {-60, -1, -60}, {60, 0, 14}, kGrass);
  Block("GroundFar", {-60, -1, 26}, {60, 0, 60}, kGrass);
  Block("GroundPoolLeft", {-60, -1, 14}, {4, 0, 26}, kGrass);
  Block("GroundPoolRight", {14, -1, 14}, {60, 0, 26}, kGrass);
  Block("PoolWallLeft", {3.5f, -3, 14}, {4, -1, 26}, kStone);
  Block("PoolWallRight", {14, -3, 14}, {14.5f, -1, 26}, kStone);
  Block("PoolWallNear", {4, -3, 13.5f}, {14, -1, 14}, kStone);
  Block("PoolWallFar", {4, -3, 26}, {14, -1, 26.5f}, kStone);
  Block("PoolFloor", {4, -3, 14}, {14, -2.5f, 26}, kStone);
  Ramp("PoolSteps", {6, -2.5f, 17}, {6, 0, 26}, 3.6f, kStone);
}

void BuildPool() { world_kit::water("Water", {9, -1.4f, 20}, {10, 2.2f, 12}); }

void BuildHillAndLedge() {
  // A hill of two slopes of about 20 degrees.
  Ramp("HillUp", {24, 0, 0}, {24, 2.9f, 8}, 8, kGrass);
  Ramp("HillDown", {24, 2.9f, 8}, {24, 0, 16}, 8, kGrass);
  // A ledge three metres up, higher than a jump, reached by a ramp.
  Block("Ledge", {-16, 0, 10}, {-6, 3, 22}, kEarth);
  Ramp("LedgeRamp", {-11, 0, -2}, {-11, 3, 10}, 4, kEarth);
}

void BuildFence() {
  constexpr Color kWood = Color::hex(0x8D6E63);
  Block("FenceNorth", {-60, 0, 59.5f}, {60, 1.2f, 60}, kWood);
  Block("FenceSouth", {-60, 0, -60}, {60, 1.2f, -59.5f}, kWood);
  Block("FenceEast", {59.5f, 0, -60}, {60, 1.2f, 60}, kWood);
  Block("FenceWest", {-60, 0, -60}, {-59.5f, 1.2f, 60}, kWood);
}

void BuildScenery() {
  world_kit::tree("TreeA", {-4, 0, 34}, 5.0f);
  world_kit::tree("TreeB", {18, 0, 34}, 6.0f);
  world_kit::tree("TreeC", {-24, 0, 4}, 5.5f);
  world_kit::tree("TreeD", {34, 0, 22}, 4.5f);
}

}  // namespace

void buildTestPark(Scene&) {
  // The park's sun comes with its sky, which turns the day round.
  Resources::Instantiate(Resources::Load("World/Sky"));
  BuildGround();
  BuildPool();
  BuildHillAndLedge();
  BuildFence();
  BuildScenery();
  buildOutdoorStage(Vector3::zero(), 0.0f);
}

}  // namespace dogsim
