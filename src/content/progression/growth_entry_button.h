#pragma once

namespace dogsim {

class Button;
class GameObject;
class Transform;

struct GrowthEntry {
  Button* button;
  GameObject* redDot;
};

/// An entry button of the daily incentives in the columns along the home
/// screen's right edge (four to a column, `slot` 0 at the top right), with
/// its picture, label and a red dot.
GrowthEntry buildGrowthEntryButton(Transform& canvas, const char* name, const char* label, const char* icon,
                                   int slot);

}  // namespace dogsim
