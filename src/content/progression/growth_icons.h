#pragma once

namespace dogsim {

class Resources;

namespace growth_icons {
inline constexpr const char* kChest = "Growth/Icons/Chest";
inline constexpr const char* kChestOpen = "Growth/Icons/ChestOpen";
inline constexpr const char* kGift = "Growth/Icons/Gift";
inline constexpr const char* kCheck = "Growth/Icons/Check";
inline constexpr const char* kTrophy = "Growth/Icons/Trophy";
inline constexpr const char* kTarget = "Growth/Icons/Target";
inline constexpr const char* kCalendar = "Growth/Icons/Calendar";
/// The name the check-in panel looks the lock up by.
inline constexpr const char* kLock = "Growth/Icons/Lock";
/// The name the HUD's plain screenshot button looks its picture up by.
inline constexpr const char* kShare = "GUI/GameScene/Share";
inline constexpr const char* kStar = "Growth/Icons/Star";
}  // namespace growth_icons

/// The pictures of the daily incentives, painted from shapes.
void registerGrowthIcons(Resources& resources);

}  // namespace dogsim
