#pragma once

namespace dogsim {

class Resources;

/// "World/Items/Bone", "World/Items/BoneBox", "World/Items/FireHydrant",
/// "World/Items/Shower", "World/Items/HitBall", "World/Items/PitchingMachine"
/// (with the ball it pitches, "World/Items/PitchedBall") and "World/Items/Portal".
void registerSceneItemTemplates(Resources& resources);

}  // namespace dogsim
