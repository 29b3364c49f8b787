#pragma once

#include <memory>
#include <vector>

#include "platform/engine/color.h"

namespace dogsim {

struct Sprite;

/// The puzzle screens' pictures, painted from simple shapes on first use.
/// The volume pictures come in pairs: [0] sound on, [1] muted.
std::vector<std::shared_ptr<Sprite>> puzzleMusicSprites();
std::vector<std::shared_ptr<Sprite>> puzzleSoundSprites();
/// The same pictures on an opaque rounded tile of the secondary colour,
/// for toggles that lay the sound-on tile over the muted one.
std::vector<std::shared_ptr<Sprite>> puzzleMusicTiles();
std::vector<std::shared_ptr<Sprite>> puzzleSoundTiles();
/// A firework burst of rays and sparks in one colour.
std::shared_ptr<Sprite> puzzleBurstSprite(Color colour);

}  // namespace dogsim
