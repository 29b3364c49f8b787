#pragma once

#include "app/app_options.h"

namespace dogsim {

/// --export-save and --import-save: holds the data folder's lock, moves the
/// save, says what was done on standard output or why nothing was on
/// standard error. Returns the exit code: 0 done, 1 refused,
/// kDataFolderInUseExitCode while a game runs on the folder.
int runSaveTransfer(const AppOptions& options);

}  // namespace dogsim
