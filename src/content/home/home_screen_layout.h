#pragma once

namespace dogsim {

class GameObject;
class Transform;

/// The home screen on the canvas: the coin balance with its add-coin
/// button, the settings button, the entry buttons, the start screen's and
/// the roster's buttons, the overlay panels, and the screen component wired
/// to all of them, with the roster's models placed under `characters`.
void buildHomeScreenLayout(GameObject& canvas, Transform& characters);

}  // namespace dogsim
