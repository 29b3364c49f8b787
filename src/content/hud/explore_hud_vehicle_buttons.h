#pragma once

namespace dogsim {

class ExploreUI;
class Transform;

/// The context buttons of vehicles on the HUD's main panel, both hidden
/// until a boat or a sled asks for them: "DriveCarButton" (a press of the
/// drive action) and "MountButton" (take up or let go of the sled).
void buildVehicleButtons(Transform& main, ExploreUI& hud);

}  // namespace dogsim
