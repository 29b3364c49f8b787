#pragma once

namespace dogsim {

class Scene;
class SceneManager;

/// The picture menu, "PuzzleMenu".
void buildPuzzleMenuScene(Scene& scene);
/// The puzzle itself, "PuzzleGame".
void buildPuzzleGameScene(Scene& scene);
void registerPuzzleScenes(SceneManager& scenes);

}  // namespace dogsim
