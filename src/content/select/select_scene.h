#pragma once

namespace dogsim {

class Scene;

/// Map selection: the gallery of outdoor maps, the dog's card, coins, and
/// the buttons to buy, play, go back or open the puzzles.
void buildSelectScene(Scene& scene);

}  // namespace dogsim
