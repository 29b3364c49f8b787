#pragma once

namespace dogsim {

class GameObject;
class Transform;

/// The 3D view behind the home screen: a sunny garden with a doghouse,
/// trees, and the dog on show.
void buildHomeStage();

/// The garden with an empty stand where the home roster's dogs are placed,
/// which it returns.
Transform& buildRosterStage();

/// The stick put away and an empty screen canvas, which it returns.
GameObject& buildScreenCanvas();

/// The home stage with the stick put away (the home screen is driven by its
/// buttons; the stick belongs to the maps) and an empty screen canvas, which
/// it returns.
GameObject& buildHomeScreen();

}  // namespace dogsim
