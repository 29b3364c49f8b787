#include "app/headless_app.h"

#include <chrono>
#include <cstdio>

#include "app/frame_stats.h"
#include "content/content.h"
#include "platform/engine/engine.h"
#include "platform/services/disabled_ad_network.h"
#include "platform/services/file_device_identity.h"
#include "platform/services/json_lines_analytics_client.h"
#include "platform/services/local_test_ad_service.h"
#include "platform/storage/sqlite_store.h"

namespace dogsim {
namespace {

void installDesktopServices(Engine& engine) {
  const std::filesystem::path& dataFolder = engine.options().dataFolder;
  engine.installModule<AnalyticsClient>(std::make_unique<JsonLinesAnalyticsClient>(dataFolder));
  engine.installModule<DeviceIdentity>(std::make_unique<FileDeviceIdentity>(dataFolder));
  engine.installModule<AdNetwork>(std::make_unique<DisabledAdNetwork>());
  engine.installModule<AdMediationService>(
      std::make_unique<LocalTestAdService>(LocalTestAdSettings::fromEnvironment(), engine.options().seed));
}

}  // namespace

std::unique_ptr<Engine> createGameEngine(const AppOptions& options, bool simulatedClock) {
  EngineOptions engineOptions;
  engineOptions.dataFolder = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  engineOptions.store = SqliteStore::openInFolder(engineOptions.dataFolder);
  if (simulatedClock) {
    engineOptions.clock = std::make_unique<ManualClock>(
        SystemClock().utcTicks(), SystemClock().localOffsetSeconds(SystemClock().utcTicks()));
    engineOptions.clockFollowsFrames = true;
  } else {
    engineOptions.clock = std::make_unique<SystemClock>();
  }
  if (options.seed) engineOptions.seed = *options.seed;
  // This build is the multi-dog edition: one template per dog.
  engineOptions.productName = "Brindoc";
  auto engine = std::make_unique<Engine>(std::move(engineOptions));
  installDesktopServices(*engine);
  registerContent(*engine);
  const std::string& first = options.scene.empty() ? std::string("LoadScreen") : options.scene;
  if (engine->scenes().hasScene(first)) engine->scenes().loadScene(first);
  return engine;
}

std::string unknownSceneMessage(Engine& engine, const AppOptions& options) {
  if (options.scene.empty() || engine.scenes().hasScene(options.scene)) return {};
  std::string message = "no scene named '" + options.scene + "'; the scenes are:";
  for (const std::string& name : engine.scenes().sceneNames()) message += " " + name;
  return message;
}

int runHeadless(const AppOptions& options, const std::function<bool()>& stopRequested) {
  using WallClock = std::chrono::steady_clock;
  std::unique_ptr<Engine> engine = createGameEngine(options, true);
  if (const std::string refused = unknownSceneMessage(*engine, options); !refused.empty()) {
    std::fprintf(stderr, "dogsim: %s\n", refused.c_str());
    return 2;
  }
  FrameStats workTimes;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (stopRequested() || engine->quitRequested()) break;
    const WallClock::time_point start = WallClock::now();
    engine->step(options.frameStep);
    workTimes.add(std::chrono::duration<double>(WallClock::now() - start).count());
  }
  engine->quit();
  if (options.stats) std::printf("%s\n", workTimes.summary("work per frame").c_str());
  return 0;
}

}  // namespace dogsim
