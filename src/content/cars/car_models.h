#pragma once

#include "platform/engine/color.h"

namespace dogsim {

class GameObject;

/// The cars' looks, built from boxes and cylinders: a body, a cabin with
/// windows, four wheels and lights, as new, dented or wrecked.
namespace car_models {

enum class CarState { Intact, Dented, Wrecked };

/// Overall size of an intact car, for its collider.
inline constexpr float kLength = 4.2f;
inline constexpr float kWidth = 1.9f;
inline constexpr float kHeight = 1.75f;

/// The parts of a car in `paint` under `root`, as `state` shows them.
void buildCarModel(GameObject& root, Color paint, CarState state);

}  // namespace car_models
}  // namespace dogsim
