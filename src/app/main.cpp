#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/headless_app.h"
#include "app/replay_command.h"
#include "app/save_transfer_command.h"
#include "app/window_app.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void onStopSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  dogsim::ParsedOptions parsed = dogsim::parseAppOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "dogsim: %s\n%s", parsed.error.c_str(), dogsim::appUsage().c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::printf("%s", dogsim::appUsage().c_str());
    return 0;
  }
  const dogsim::AppOptions& options = parsed.options;
  if (!options.exportSave.empty() || !options.importSave.empty()) return dogsim::runSaveTransfer(options);
  if (!options.replay.empty()) return dogsim::runReplay(options);
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  auto stopRequested = [] { return g_stopRequested != 0; };
  if (parsed.options.headless) return dogsim::runHeadless(parsed.options, stopRequested);
  return dogsim::runWindowed(parsed.options, stopRequested);
}
