#pragma once

namespace dogsim {

class Scene;
class Transform;

/// "TestPark": a small outdoor map to try the dog on: flat ground, a hill,
/// a ramp up to a ledge higher than a jump, a pool deep enough to swim,
/// and the HUD.
void buildTestPark(Scene& scene);

}  // namespace dogsim
