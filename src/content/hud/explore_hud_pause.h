#pragma once

namespace dogsim {

class ExploreUI;
class Transform;

/// The pause and journal buttons beside the dog's card, and the pause
/// screen: Resume, Restart, Home and the music and sound switches.
void buildPauseScreen(Transform& mainPanel, Transform& root, ExploreUI& hud);

}  // namespace dogsim
