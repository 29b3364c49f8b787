#pragma once

namespace dogsim {

class Resources;

/// The music of the home screen, map selection and each map, and the
/// interface sounds, as AudioClips at the sound player's paths. A file that
/// is missing or bad is logged and left out, which plays as silence.
void registerSoundLibrary(Resources& resources);

}  // namespace dogsim
