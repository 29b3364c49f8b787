#include "app/replay_command.h"

#include <cstdio>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "core/saved_key_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_file.h"
#include "platform/render/font_text_measurer.h"
#include "platform/services/disabled_ad_network.h"
#include "platform/services/local_test_ad_service.h"
#include "platform/services/recording_analytics_client.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/save_file.h"
#include "platform/storage/store_files.h"
#include "platform/ui/ui_system.h"

namespace dogsim {
namespace {

// The services of a desktop run, kept in memory, so a replay writes no file.
std::unique_ptr<Engine> replayEngine(const ReplayStart& start) {
  EngineOptions options;
  auto store = std::make_unique<MemoryStore>();
  store->assign(start.save);
  options.store = std::move(store);
  options.clock = std::make_unique<ManualClock>(start.startTicks, start.localOffsetSeconds);
  options.clockFollowsFrames = true;
  options.seed = start.seed;
  options.screenSize = start.screenSize;
  auto engine = std::make_unique<Engine>(std::move(options));
  engine->installModule<AnalyticsClient>(std::make_unique<RecordingAnalyticsClient>());
  engine->installModule<AdNetwork>(std::make_unique<DisabledAdNetwork>());
  engine->installModule<AdMediationService>(
      std::make_unique<LocalTestAdService>(LocalTestAdSettings::fromEnvironment(), start.seed));
  if (start.window) {
    // As the window's renderer does: the mouse plays the touch controls, fonts measure the texts.
    engine->module<InputSystem>().setPointerDrivesTouches(true);
    engine->module<UiSystem>().setTextMeasurer(FontTextMeasurer::withWindowFonts());
  }
  registerContent(*engine);
  return engine;
}

void playFrame(Engine& engine, const ReplayFrame& frame) {
  if (frame.screenSize) engine.setScreenSize(*frame.screenSize);
  InputSystem& input = engine.module<InputSystem>();
  for (const InputEvent& event : frame.events) input.queue(event);
  engine.step(frame.step);
}

std::string describe(const KeyValueStore::Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return shortestDecimal(*f);
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string describe(const KeyValueStore::Values& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? "absent" : describe(it->second);
}

}  // namespace

ReplayResult playReplay(const ReplayRecording& recording, std::optional<long> frames) {
  std::unique_ptr<Engine> engine = replayEngine(recording.start);
  if (!engine->scenes().hasScene(recording.start.startScene)) {
    return ReplayResult{
        0, {}, "it starts in the scene \"" + recording.start.startScene + "\", which the game has not"};
  }
  engine->scenes().loadScene(recording.start.startScene);
  ReplayResult result;
  for (const ReplayFrame& frame : recording.frames) {
    if (frames && result.framesPlayed >= *frames) break;
    playFrame(*engine, frame);
    ++result.framesPlayed;
  }
  engine->quit();
  result.end = SaveFile::catalogued(engine->store().values(), SavedKeyCatalogue::rules());
  return result;
}

std::string firstDifference(const KeyValueStore::Values& recorded, const KeyValueStore::Values& replayed) {
  KeyValueStore::Values both = recorded;
  both.insert(replayed.begin(), replayed.end());
  for (const auto& entry : both) {
    const auto a = recorded.find(entry.first);
    const auto b = replayed.find(entry.first);
    if (a == recorded.end() || b == replayed.end() || a->second != b->second) {
      return "'" + entry.first + "' was " + describe(recorded, entry.first) + ", the replay has " +
             describe(replayed, entry.first);
    }
  }
  return "";
}

int runReplay(const AppOptions& options) {
  const std::string file = options.replay.string();
  const std::optional<std::string> text = StoreFiles::readWhole(options.replay, ReplayFile::kMaxBytes);
  if (!text) {
    std::fprintf(stderr, "dogsim: the replay %s cannot be read or is too large\n", file.c_str());
    return 2;
  }
  const ReplayReading reading = ReplayFile::read(*text, SavedKeyCatalogue::rules());
  const ReplayResult result =
      reading.accepted() ? playReplay(reading.recording, options.frames) : ReplayResult{};
  const std::string refusal = reading.accepted() ? result.refusal : reading.refusal;
  if (!refusal.empty()) {
    std::fprintf(stderr, "dogsim: the replay %s is refused: %s\n", file.c_str(), refusal.c_str());
    return 2;
  }
  const bool whole = result.framesPlayed == static_cast<long>(reading.recording.frames.size());
  if (!reading.recording.end || !whole) {
    std::printf("dogsim: replayed %ld frames; there is no recorded end to compare with\n",
                result.framesPlayed);
    return 0;
  }
  if (std::string difference = firstDifference(*reading.recording.end, result.end); !difference.empty()) {
    std::printf("dogsim: replayed %ld frames; the stored state differs: %s\n", result.framesPlayed,
                difference.c_str());
    return 1;
  }
  std::printf("dogsim: replayed %ld frames; the stored state is the recorded one\n", result.framesPlayed);
  return 0;
}

}  // namespace dogsim
