#pragma once

namespace dogsim {

class Resources;

/// The cars' particle effects.
namespace car_effects {

inline constexpr const char* kSmoke = "World/Cars/Effects/Smoke";
inline constexpr const char* kHit = "World/Cars/Effects/Hit";
inline constexpr const char* kWreck = "World/Cars/Effects/Wreck";
inline constexpr const char* kExplosion = "World/Cars/Effects/Explosion";

/// Grey smoke from a dented bonnet, sparks and dust where a ram lands,
/// dark smoke and flames over a wreck, and the fireball of a wrecking.
void registerCarEffects(Resources& resources);

}  // namespace car_effects
}  // namespace dogsim
