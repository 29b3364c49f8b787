#include "app/app_options.h"

#include <charconv>
#include <cstdlib>

namespace dogsim {
namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool parseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// "WIDTHxHEIGHT", each side within what a window can sensibly be.
bool parseWindowSize(const std::string& text, AppOptions& o) {
  const std::size_t x = text.find('x');
  int width = 0;
  int height = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), width) ||
      !parseNumber(text.substr(x + 1), height)) {
    return false;
  }
  constexpr int kSmallest = 160;
  constexpr int kLargest = 7680;
  if (width < kSmallest || height < kSmallest || width > kLargest || height > kLargest) return false;
  o.windowWidth = width;
  o.windowHeight = height;
  return true;
}

// Where the flags that name a file of saves or of a replay keep it; null for any other flag.
std::filesystem::path* fileOptionTarget(const std::string& arg, AppOptions& o) {
  if (arg == "--export-save") return &o.exportSave;
  if (arg == "--import-save") return &o.importSave;
  if (arg == "--record") return &o.record;
  if (arg == "--replay") return &o.replay;
  return nullptr;
}

// Saves are moved and replays played on their own, without a game to play.
std::string fileOptionConflict(const AppOptions& o) {
  const bool transfer = !o.exportSave.empty() || !o.importSave.empty();
  if (!o.exportSave.empty() && !o.importSave.empty()) {
    return "--export-save and --import-save go one at a time";
  }
  if (transfer && (o.headless || o.frames || o.saveProbe || o.autoplay || !o.record.empty() ||
                   !o.replay.empty() || !o.screenshot.empty())) {
    return "--export-save and --import-save take only --data-dir";
  }
  if (!o.replay.empty() &&
      (!o.record.empty() || o.seed || o.saveProbe || !o.screenshot.empty() || o.autoplay)) {
    return "--replay takes its seed and start from the file, and plays headless";
  }
  return "";
}

}  // namespace

ParsedOptions parseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--save-probe") {
      o.saveProbe = true;
    } else if (arg == "--help" || arg == "-h") {
      o.showHelp = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      long frames = 0;
      if (v == nullptr || !parseNumber(*v, frames) || frames < 0) {
        return {AppOptions{}, "--frames needs a whole number of frames"};
      }
      o.frames = frames;
    } else if (arg == "--dt") {
      const std::string* v = value();
      float dt = 0.0f;
      // Written as "in range" so that NaN, which fails every comparison, is refused.
      if (v == nullptr || !parseFloat(*v, dt) || !(dt > 0.0f && dt <= 1.0f)) {
        return {AppOptions{}, "--dt needs seconds per frame between 0 and 1"};
      }
      o.frameStep = dt;
    } else if (arg == "--seed") {
      const std::string* v = value();
      std::uint32_t seed = 0;
      if (v == nullptr || !parseNumber(*v, seed)) return {AppOptions{}, "--seed needs a whole number"};
      o.seed = seed;
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return {AppOptions{}, "--data-dir needs a folder"};
      o.dataDir = *v;
    } else if (arg == "--scene") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return {AppOptions{}, "--scene needs a scene name"};
      o.scene = *v;
    } else if (arg == "--window-size") {
      const std::string* v = value();
      if (v == nullptr || !parseWindowSize(*v, o)) {
        return {AppOptions{}, "--window-size needs WIDTHxHEIGHT, each 160 to 7680"};
      }
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return {AppOptions{}, "--screenshot needs a file name"};
      o.screenshot = *v;
    } else if (std::filesystem::path* target = fileOptionTarget(arg, o)) {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return {AppOptions{}, arg + " needs a file name"};
      *target = *v;
    } else {
      return {AppOptions{}, "unknown option: " + arg};
    }
  }
  if (std::string conflict = fileOptionConflict(o); !conflict.empty()) return {AppOptions{}, conflict};
  if (o.headless && !o.screenshot.empty()) {
    return {AppOptions{}, "--screenshot needs the window; a headless run draws nothing"};
  }
  if (o.saveProbe && !o.headless) return {AppOptions{}, "--save-probe needs --headless"};
  return parsed;
}

std::string appUsage() {
  return "usage: dogsim [--headless] [--frames N] [--dt SECONDS] [--data-dir DIR] [--seed N]\n"
         "              [--screenshot FILE] [--window-size WxH] [--stats] [--save-probe]\n"
         "              [--scene NAME]\n"
         "              [--autoplay] [--record FILE]\n"
         "       dogsim --replay FILE [--frames N] [--stats]\n"
         "       dogsim --export-save FILE | --import-save FILE [--data-dir DIR]\n"
         "  --headless        run without a window (the same game, no drawing)\n"
         "  --frames N        stop after N frames\n"
         "  --dt SECONDS      real time per headless frame (default 1/60)\n"
         "  --data-dir DIR    where saves live (default $XDG_DATA_HOME/dogsim)\n"
         "  --seed N          seed of the game's random numbers\n"
         "  --screenshot FILE write a PNG of the last frame\n"
         "  --window-size WxH the window's size in pixels (default 1280x720)\n"
         "  --stats           print frame-time statistics on exit\n"
         "  --save-probe      headless: store a save counter every frame and print\n"
         "                    \"saved N\" once it is committed (for scripts/kill-test.sh)\n"
         "  --scene NAME      start in that scene instead of the loading screen\n"
         "  --autoplay        a scripted player runs, turns, bites and jumps the dog\n"
         "  --record FILE     record the run (seed, clock, inputs, frames) to FILE\n"
         "  --replay FILE     play a recording back headless and check its end state\n"
         "  --export-save FILE  write the data folder's save to FILE and exit\n"
         "  --import-save FILE  replace the data folder's save with FILE's (the old one\n"
         "                    is kept aside) and exit; a bad file changes nothing\n";
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "dogsim";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "dogsim";
  }
  return std::filesystem::path("dogsim-data");
}

std::filesystem::path dataFolderOf(const AppOptions& options) {
  return options.dataDir.empty() ? defaultDataDir() : options.dataDir;
}

}  // namespace dogsim
