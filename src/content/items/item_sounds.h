#pragma once

namespace dogsim {

class Resources;

/// The scene items' sounds, made in code from tones and noise.
namespace item_sounds {
inline constexpr const char* kChime = "Sounds/Items/Chime";
inline constexpr const char* kHit = "Sounds/Items/Hit";
inline constexpr const char* kDrop = "Sounds/Items/Drop";
inline constexpr const char* kRoll = "Sounds/Items/Roll";
inline constexpr const char* kPitch = "Sounds/Items/Pitch";
inline constexpr const char* kCreak = "Sounds/Items/DoorCreak";
inline constexpr const char* kFlaps = "Sounds/Items/WingFlaps";
inline constexpr const char* kWater = "Sounds/Items/Water";
inline constexpr const char* kWhoosh = "Sounds/Items/Whoosh";

void registerItemSounds(Resources& resources);
}  // namespace item_sounds

}  // namespace dogsim
