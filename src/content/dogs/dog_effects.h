#pragma once

namespace dogsim {

class Resources;

/// Paths of the dogs' particle effects.
namespace dog_effects {
inline constexpr const char* kFootprints = "Effects/Footprints";
inline constexpr const char* kPawDust = "Effects/PawDust";
inline constexpr const char* kMountEffect = "OutDoor/MountEffect";

/// Footprints and paw dust (emitted by the footsteps) and the sparkle a
/// dog gives off when it takes up a sled's reins.
void registerDogEffects(Resources& resources);
}  // namespace dog_effects

}  // namespace dogsim
