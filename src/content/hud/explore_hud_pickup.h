#pragma once

namespace dogsim {

class ExploreUI;
class Transform;

/// The pickup notice of the outdoor HUD: the coin burst that plays at the
/// dog and the caption card with its experience line, both hidden until a
/// pickup pays.
void buildPickupNotice(Transform& hudRoot, ExploreUI& hud);

}  // namespace dogsim
