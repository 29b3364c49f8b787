#pragma once

namespace dogsim {

class Resources;

/// The outdoor maps' HUD: the template "OutDoor/UI", a canvas with the
/// coin balance, the dog's portrait, level, health and experience bars,
/// the level-up notice and the revive panels, run by an ExploreUI.
void registerExploreHud(Resources& resources);

}  // namespace dogsim
