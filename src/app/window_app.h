#pragma once

#include <functional>

#include "app/app_options.h"

namespace dogsim {

class Engine;

/// Runs the game in a window with real frame times until the player closes
/// it, the game quits, `stopRequested` says so or the frame count is
/// reached; then writes the screenshot when asked and quits the engine (the
/// store is flushed). Returns the process exit code: 1 when no window could
/// be opened or the screenshot could not be written, 2 for an unknown scene,
/// kDataFolderInUseExitCode when another copy holds the data folder.
/// `afterFrame`, when set, sees the engine after every frame (tests that
/// play the window watch the game through it).
int runWindowed(const AppOptions& options, const std::function<bool()>& stopRequested,
                const std::function<void(Engine&)>& afterFrame = {});

}  // namespace dogsim
