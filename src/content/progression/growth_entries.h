#pragma once

namespace dogsim {

class Transform;

/// The entry buttons of the home screen's daily incentives in the column
/// along its right edge: the chests with their panel and manager, and the
/// check-in, challenge and achievement entries with their red dots, named
/// as the home screen looks them up.
void buildGrowthEntries(Transform& canvas);

/// Slots of the column left to the home screen's own entries.
inline constexpr int kPuzzleEntrySlot = 4;
inline constexpr int kStoreEntrySlot = 5;

}  // namespace dogsim
