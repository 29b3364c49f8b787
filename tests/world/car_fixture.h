#pragma once

#include <functional>

#include "platform/physics/collision.h"
#include "screens/explore_ui.h"
#include "support/test_dog.h"
#include "world/car_breakable.h"

namespace dogsim::test {

/// The dog's flat ground with the cars' content and the outdoor HUD, and
/// the rams that a test hands a car directly.
class CarFixture : public DogFixture {
 protected:
  CarFixture();

  /// The dog with the tag the road traffic looks for.
  void SpawnPlayer(Vector3 position);

  /// A copy of `path` at `position` facing +Z; `tune` changes its car
  /// before its first frame (the car's start).
  CarBreakable& PlaceCar(const char* path, Vector3 position,
                         const std::function<void(CarBreakable&)>& tune = nullptr);
  /// The record the dog's contact gives: the car's collider and body, the
  /// relative velocity, and one contact point on the car.
  static Collision RamRecord(CarBreakable& car, Vector3 relativeVelocity, Vector3 point);

  ExploreUI* hud = nullptr;
};

}  // namespace dogsim::test
