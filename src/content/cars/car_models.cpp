/*
 * Builds a car out of boxes and cylinders in one of three conditions. The condition is first
 * turned into a set of numbers, and the same builders then place the same parts with them, so
 * there is no separate model for a dent or a wreck. Heights are stacked from the bottom of the
 * body upwards, which lets the crushed wreck keep its cabin and lights on the body. Distances are
 * in the car's own frame, with the front at positive z and the ground at y = 0.
 */
#include "content/cars/car_models.h"

#include <string>

#include "content/world/world_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim::car_models {
namespace {

constexpr Color kGlass = Color::hex(0x90CAF9);
constexpr Color kTyre = Color::hex(0x263238);
constexpr Color kHub = Color::hex(0xB0BEC5);
constexpr Color kHeadlight = Color::hex(0xFFF59D);
constexpr Color kTaillight = Color::hex(0xE53935);
constexpr Color kBumper = Color::hex(0x546E7A);
constexpr Color kCharred = Color::hex(0x3E2723);
constexpr Color kSoot = Color::hex(0x212121);

constexpr float kWheelDiameter = 0.72f;
constexpr float kWheelWidth = 0.32f;
// This, the body's height and the cabin's add up to kHeight: 0.32 + 0.78 + 0.65 = 1.75. Change
// them together, because the collider is sized from kHeight.
constexpr float kBodyBottom = 0.32f;
constexpr float kBodyHeight = 0.78f;
constexpr float kCabinLength = 2.2f;
constexpr float kCabinHeight = 0.65f;

/// How a state bends and colours the same parts.
struct StateLook {
  /// Multiplies the paint (1 keeps it).
  float paintShade;
  /// Height kept (1 keeps it), for the crushed wreck.
  float squash;
  /// Lean of the cabin and the body, in degrees about the car's length.
  float lean;
  /// How far the wheels splay out of true, in degrees.
  float wheelSplay;
  bool glassIntact;
  bool lightsOn;
};

StateLook LookOf(CarState state) {
  switch (state) {
    case CarState::Dented:
      return {0.7f, 0.92f, 5.0f, 6.0f, true, true};
    case CarState::Wrecked:
      return {0.0f, 0.5f, 9.0f, 25.0f, false, false};
    case CarState::Intact:
      break;
  }
  // An intact car falls out of the switch to this neutral look, as would a value outside the enum.
  return {1.0f, 1.0f, 0.0f, 0.0f, true, true};
}

Color Shade(Color paint, float shade) {
  // A shade of 0 means burnt out: it gives the charred brown, where multiplying would give plain
  // black.
  if (shade <= 0.0f) return kCharred;
  return {paint.r * shade, paint.g * shade, paint.b * shade, paint.a};
}

void Box(Transform& parent, const char* name, Vector3 size, Color color, Vector3 at) {
  world_kit::shape(name, &parent, ProceduralMesh::box(size), color, at);
}

/// The painted shell: body, bonnet and boot lip, bumpers.
void BuildBody(Transform& car, Color paint, const StateLook& look) {
  const float h = kBodyHeight * look.squash;
  const float mid = kBodyBottom + h * 0.5f;
  // The body stops 0.15 short of each end, and the bumpers fill the gap: the front one spans z
  // 1.94 to 2.1, overlapping the body by 0.01 so that no slit shows.
  Box(car, "Body", {kWidth, h, kLength - 0.3f}, paint, {0.0f, mid, 0.0f});
  Box(car, "BumperFront", {kWidth * 0.96f, h * 0.4f, 0.16f}, kBumper,
      {0.0f, kBodyBottom + h * 0.25f, kLength * 0.5f - 0.08f});
  Box(car, "BumperBack", {kWidth * 0.96f, h * 0.4f, 0.16f}, kBumper,
      {0.0f, kBodyBottom + h * 0.25f, -kLength * 0.5f + 0.08f});
}

/// The cabin and its windows, leaning as the state says.
void BuildCabin(Transform& car, Color paint, const StateLook& look) {
  GameObject* cabin = GameObject::create("Cabin", &car);
  const float h = kCabinHeight * look.squash;
  // Uses the squashed height so that the cabin sits on the body. In a wreck the top is 0.32 + 0.39
  // = 0.71 instead of 1.10.
  const float bodyTop = kBodyBottom + kBodyHeight * look.squash;
  cabin->transform().setLocalPosition({0.0f, bodyTop + h * 0.5f, -0.25f});
  cabin->transform().setLocalRotation(Quaternion::euler(0.0f, 0.0f, look.lean));
  // The roof and windows hang from the cabin, so its lean turns them together.
  Transform& c = cabin->transform();
  Box(c, "Roof", {kWidth * 0.86f, h, kCabinLength}, paint, Vector3::zero());
  if (!look.glassIntact) return;
  // The panes stand 0.03 proud of the roof box. Flush with it, the two surfaces would flicker
  // through each other.
  Box(c, "Windscreen", {kWidth * 0.78f, h * 0.78f, 0.04f}, kGlass, {0.0f, 0.0f, kCabinLength * 0.5f + 0.01f});
  Box(c, "RearWindow", {kWidth * 0.78f, h * 0.7f, 0.04f}, kGlass, {0.0f, 0.0f, -kCabinLength * 0.5f - 0.01f});
  for (float side : {-1.0f, 1.0f}) {
    Box(c, side < 0.0f ? "WindowLeft" : "WindowRight", {0.04f, h * 0.7f, kCabinLength * 0.82f}, kGlass,
        {side * (kWidth * 0.43f + 0.01f), 0.0f, 0.0f});
  }
}

void BuildWheels(Transform& car, const StateLook& look) {
  // Sets the wheels slightly into the body: the centre is at 0.838, so the outer face stands about
  // 0.05 beyond the side.
  const float x = kWidth * 0.5f - kWheelWidth * 0.35f;
  const float z = kLength * 0.5f - 0.8f;
  int index = 0;
  for (float front : {1.0f, -1.0f}) {
    for (float side : {-1.0f, 1.0f}) {
      const std::string name = "Wheel" + std::to_string(index);
      // Even indices are the left wheels. They turn by the full angle and the right ones by -0.6
      // of it, so a wreck's wheels stand at 25 and -15 degrees rather than in parallel.
      const float splay = look.wheelSplay * (index % 2 == 0 ? 1.0f : -0.6f);
      // The 90 degrees about z lay the upright cylinder on its side, with its axle across the car.
      const Quaternion turn = Quaternion::euler(0.0f, splay, 90.0f);
      const Vector3 at{side * x, kWheelDiameter * 0.5f, front * z};
      world_kit::shape(name, &car, ProceduralMesh::cylinder(kWheelDiameter, kWheelWidth), kTyre, at, turn);
      // The hub is 0.02 wider than the tyre, so it shows 0.01 on both faces.
      world_kit::shape(name + "Hub", &car,
                       ProceduralMesh::cylinder(kWheelDiameter * 0.45f, kWheelWidth + 0.02f), kHub, at, turn);
      ++index;
    }
  }
}

void BuildLights(Transform& car, const StateLook& look) {
  // At 0.7 of the squashed height the lights clear the bumpers, whose top is at 0.45 of it, in
  // each state.
  const float y = kBodyBottom + kBodyHeight * look.squash * 0.7f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * kWidth * 0.34f;
    Box(car, side < 0.0f ? "HeadlightLeft" : "HeadlightRight", {0.36f, 0.16f, 0.05f},
        look.lightsOn ? kHeadlight : kSoot, {x, y, kLength * 0.5f - 0.14f});
    Box(car, side < 0.0f ? "TaillightLeft" : "TaillightRight", {0.3f, 0.14f, 0.05f},
        look.lightsOn ? kTaillight : kSoot, {x, y, -kLength * 0.5f + 0.14f});
  }
}

}  // namespace

// Only adds children and clears nothing, so call it once for a root; a change of state needs a
// fresh object.
void buildCarModel(GameObject& root, Color paint, CarState state) {
  const StateLook look = LookOf(state);
  const Color shell = Shade(paint, look.paintShade);
  Transform& car = root.transform();
  BuildBody(car, shell, look);
  BuildCabin(car, shell, look);
  BuildWheels(car, look);
  BuildLights(car, look);
}

}  // namespace dogsim::car_models
