#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class Button;
class GameObject;
class Transform;

/// Builders the zone templates share.
namespace zone_shapes {

inline constexpr Color kWood = Color::hex(0x8D6E63);
inline constexpr Color kStone = Color::hex(0x90A4AE);
inline constexpr Color kRed = Color::hex(0xEF5350);
inline constexpr Color kWhite = Color::hex(0xFAFAFA);
inline constexpr Color kMetal = Color::hex(0x607D8B);

/// A box drawn in `color` under `parent`, centred on `at`.
GameObject* Box(const std::string& name, Transform& parent, Vector3 size, Color color, Vector3 at);
/// A trigger box of the template's root, centred `height / 2` above its feet.
void TriggerBox(GameObject& root, Vector3 size);
/// A screen canvas under `parent`, drawn above the HUD.
GameObject& OverlayCanvas(Transform& parent, const char* name);
/// A hidden, dimmed panel with a card body of `size` under `canvas`.
GameObject& HiddenPanel(Transform& canvas, const char* name, float width, float height);

}  // namespace zone_shapes
}  // namespace dogsim
