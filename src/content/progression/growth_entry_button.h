#pragma once

namespace dogsim {

class Button;
class GameObject;
class Transform;

struct GrowthEntry {
  Button* button;
  GameObject* redDot;
};

/// An entry button of the daily incentives in the column along the home
/// screen's right edge (`slot` 0 at the top), with its picture, label and a
/// red dot.
GrowthEntry buildGrowthEntryButton(Transform& canvas, const char* name, const char* label, const char* icon,
                                   int slot);

}  // namespace dogsim
