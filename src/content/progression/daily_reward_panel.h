#pragma once

namespace dogsim {

class Transform;

/// The home screen's daily chests: the entry button with its red dot, the
/// panel with the two chests, the overlay with the amount won, and the
/// manager wired to them.
void buildDailyRewards(Transform& canvas);

}  // namespace dogsim
