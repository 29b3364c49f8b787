#pragma once

namespace dogsim {

class Scene;

void buildLoadScreenScene(Scene& scene);
void buildGameScene(Scene& scene);
/// The room reached through an outdoor map's portal, left by its return door.
void buildScene6(Scene& scene);

}  // namespace dogsim
