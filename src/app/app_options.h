#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dogsim {

/// What the command line asked for.
struct AppOptions {
  bool headless = false;
  /// Frames to run; none: until the player quits.
  std::optional<long> frames;
  /// Real seconds per headless frame.
  float frameStep = 1.0f / 60.0f;
  std::filesystem::path dataDir;
  std::optional<std::uint32_t> seed;
  std::filesystem::path screenshot;
  /// The window's size in pixels at start.
  int windowWidth = 1280;
  int windowHeight = 720;
  /// The registered scene to start in; empty: the loading screen.
  std::string scene;
  bool stats = false;
  /// Drive the dog by a scripted player that runs, turns, bites and jumps.
  bool autoplay = false;
  /// Headless: store and report a save counter every frame (the kill test).
  bool saveProbe = false;
  bool showHelp = false;
  /// Write the data folder's save to this file, or replace it with this
  /// file's, and exit.
  std::filesystem::path exportSave;
  std::filesystem::path importSave;
  /// Record the run into this replay file; play this one back headless.
  std::filesystem::path record;
  std::filesystem::path replay;
};

/// Parses the arguments after the program name. Bad input is reported in
/// `error` and leaves the defaults.
struct ParsedOptions {
  AppOptions options;
  std::string error;
};
ParsedOptions parseAppOptions(const std::vector<std::string>& args);

/// The usage text printed by --help.
std::string appUsage();

/// $XDG_DATA_HOME/dogsim, else ~/.local/share/dogsim, else ./dogsim-data.
std::filesystem::path defaultDataDir();

/// The data folder of a run: --data-dir, else the default.
std::filesystem::path dataFolderOf(const AppOptions& options);

}  // namespace dogsim
