#pragma once

namespace dogsim {

class LoadingSceneManager;

/// The loading screen a player sees: sky and grass, the game's name below
/// any notch, a paw, the progress bar with a tip, the ad notice (first load
/// of a launch) or the loading panel, and the fader on top. Returns its
/// controller, wired to every piece.
LoadingSceneManager& buildLoadScreenView();

}  // namespace dogsim
