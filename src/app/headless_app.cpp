#include "app/headless_app.h"

#include <chrono>
#include <cstdio>

#include "app/autoplay_device.h"
#include "app/frame_stats.h"
#include "app/save_probe.h"
#include "content/content.h"
#include "core/saved_key_catalogue.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_recorder.h"
#include "platform/net/curl_http_client.h"
#include "platform/services/desktop_screen.h"
#include "platform/services/desktop_url_opener.h"
#include "platform/services/disabled_ad_network.h"
#include "platform/services/file_device_identity.h"
#include "platform/services/file_notification_service.h"
#include "platform/services/file_share_sheet.h"
#include "platform/services/house_ad_server_settings.h"
#include "platform/services/json_lines_analytics_client.h"
#include "platform/services/local_test_ad_service.h"
#include "platform/services/store_page_review_service.h"
#include "platform/storage/data_folder_lock.h"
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
  engine.installModule<HttpClient>(std::make_unique<CurlHttpClient>());
  if (std::unique_ptr<HouseAdServerSettings> houseAds = HouseAdServerSettings::fromBuildAndEnvironment()) {
    engine.installModule<HouseAdServerSettings>(std::move(houseAds));
  }
  engine.installModule<UrlOpener>(std::make_unique<DesktopUrlOpener>());
  auto notifications = std::make_unique<FileNotificationService>(dataFolder, engine.clock().utcTicks());
  notifications->startTimer();
  engine.installModule<LocalNotifications>(std::move(notifications));
  engine.installModule<ShareSheet>(std::make_unique<FileShareSheet>(dataFolder));
  engine.installModule<ReviewService>(
      std::make_unique<StorePageReviewService>(engine.options().applicationId));
  engine.installModule<DeviceScreen>(
      std::make_unique<DesktopScreen>(engine, DesktopScreen::insetsFromEnvironment()));
}

}  // namespace

bool dataFolderFree(const DataFolderLock& lock, const std::filesystem::path& folder) {
  if (lock.state() != DataFolderLock::State::InUse) return true;
  std::fprintf(stderr,
               "dogsim: the data folder %s is in use by another copy of the game; close that one first, "
               "or give this one another folder with --data-dir\n",
               folder.string().c_str());
  return false;
}

std::unique_ptr<Engine> createGameEngine(const AppOptions& options, bool simulatedClock) {
  EngineOptions engineOptions;
  engineOptions.dataFolder = dataFolderOf(options);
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
  if (options.autoplay) engine->module<InputSystem>().addDevice(std::make_unique<AutoplayInputDevice>());
  const std::string first = firstSceneOf(options);
  if (engine->scenes().hasScene(first)) engine->scenes().loadScene(first);
  return engine;
}

std::string firstSceneOf(const AppOptions& options) {
  return options.scene.empty() ? kFirstScene : options.scene;
}

std::string unknownSceneMessage(Engine& engine, const AppOptions& options) {
  if (options.scene.empty() || engine.scenes().hasScene(options.scene)) return {};
  std::string message = "no scene named '" + options.scene + "'; the scenes are:";
  for (const std::string& name : engine.scenes().sceneNames()) message += " " + name;
  return message;
}

bool startRecording(const AppOptions& options, Engine& engine, bool window,
                    std::unique_ptr<ReplayRecorder>& recorder) {
  if (options.record.empty()) return true;
  recorder = ReplayRecorder::start(options.record, engine, firstSceneOf(options), window,
                                   SavedKeyCatalogue::rules());
  if (recorder) return true;
  std::fprintf(stderr, "dogsim: the recording %s cannot be written\n", options.record.string().c_str());
  return false;
}

int runHeadless(const AppOptions& options, const std::function<bool()>& stopRequested) {
  using WallClock = std::chrono::steady_clock;
  const DataFolderLock lock(dataFolderOf(options));
  if (!dataFolderFree(lock, dataFolderOf(options))) return kDataFolderInUseExitCode;
  std::unique_ptr<Engine> engine = createGameEngine(options, true);
  if (const std::string refused = unknownSceneMessage(*engine, options); !refused.empty()) {
    std::fprintf(stderr, "dogsim: %s\n", refused.c_str());
    return 2;
  }
  std::unique_ptr<ReplayRecorder> recorder;
  if (!startRecording(options, *engine, false, recorder)) return 1;
  FrameStats workTimes;
  SaveProbe probe(stdout);
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (stopRequested() || engine->quitRequested()) break;
    const WallClock::time_point start = WallClock::now();
    recorder ? recorder->step(options.frameStep) : engine->step(options.frameStep);
    workTimes.add(std::chrono::duration<double>(WallClock::now() - start).count());
    if (options.saveProbe) probe.afterFrame(engine->store());
  }
  engine->quit();
  if (recorder) recorder->finish();
  if (options.stats) std::printf("%s\n", workTimes.summary("work per frame").c_str());
  return 0;
}

}  // namespace dogsim
