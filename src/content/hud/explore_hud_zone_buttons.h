#pragma once

namespace dogsim {

class ExploreUI;
class Transform;

/// The HUD's context buttons of theme zones, indoor spots and the vegetable
/// stand (each hidden until a zone asks for it) and the no-sled notice.
void buildZoneButtons(Transform& mainPanel, Transform& root, ExploreUI& hud);

}  // namespace dogsim
