#pragma once

namespace dogsim {

class ExploreUI;
class Transform;

/// The HUD's video offers: the add-coin button under the coin balance with
/// its gift and its first-time hint (hidden until a video is ready), the
/// video-for-coins panel, the not-enough-coins notice and the short notice
/// that a video closed early pays nothing.
void buildVideoOffers(Transform& mainPanel, Transform& root, ExploreUI& hud);

}  // namespace dogsim
