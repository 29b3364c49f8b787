#pragma once

#include <memory>

namespace dogsim {

class AnimatorController;
struct DogClips;

/// A wild animal's controller on a four-legged figure's clips: idle, "Run",
/// and the triggers "Attack", "Damaged" and "Death" (which is final).
std::shared_ptr<AnimatorController> makeWildAnimalController(const DogClips& clips);

}  // namespace dogsim
