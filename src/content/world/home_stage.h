#pragma once

namespace dogsim {

class GameObject;

/// The 3D view behind the home screen: a sunny garden with a doghouse,
/// trees, and the dog on show.
void buildHomeStage();

/// The home stage with the stick put away (the home screen is driven by its
/// buttons; the stick belongs to the maps) and an empty screen canvas, which
/// it returns.
GameObject& buildHomeScreen();

}  // namespace dogsim
