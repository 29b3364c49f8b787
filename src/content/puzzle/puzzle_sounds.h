#pragma once

#include <memory>

namespace dogsim {

class AudioClip;

/// The puzzle's own sounds, made in code: a button click, the soft knock of
/// two pieces swapping places and a rising fanfare for a solved picture.
std::shared_ptr<AudioClip> puzzleClickClip();
std::shared_ptr<AudioClip> puzzleSwapClip();
std::shared_ptr<AudioClip> puzzleVictoryClip();
/// The puzzle screens' music: a slow music-box tune that loops.
std::shared_ptr<AudioClip> puzzleMusic();

}  // namespace dogsim
