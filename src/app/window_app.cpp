#include "app/window_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/frame_stats.h"
#include "app/headless_app.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/sdl_input_device.h"
#include "platform/media/png_codec.h"
#include "platform/render/render_module.h"
#include "platform/render/window.h"
#include "platform/storage/data_folder_lock.h"

namespace dogsim {
namespace {

using WallClock = std::chrono::steady_clock;

// A long stall (a debugger, a dragged window) counts as one slow frame, not
// as a jump that would run hundreds of physics steps at once.
constexpr double kMaxFrameSeconds = 0.25;
constexpr int kMinimisedWaitMs = 100;
// Without vertical sync the loop keeps to the display's usual rate itself,
// so the game neither burns a core nor runs its real-time waits in a blink.
constexpr std::chrono::microseconds kPacedFrame{16667};

bool writeScreenshot(RenderModule& renderer, const std::filesystem::path& path) {
  const Texture2D frame = renderer.captureLastFrame();
  if (frame.empty() || !PngCodec::writeFile(frame, path)) {
    std::fprintf(stderr, "dogsim: could not write the screenshot %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int runWindowed(const AppOptions& options, const std::function<bool()>& stopRequested,
                const std::function<void(Engine&)>& afterFrame) {
  const DataFolderLock lock(dataFolderOf(options));
  if (!dataFolderFree(lock, dataFolderOf(options))) return kDataFolderInUseExitCode;
  // Declared first, so it goes after the engine, whose renderer owns GL objects.
  std::unique_ptr<Window> window;
  // A recorded run's clock follows its frames, so its replay reads the same times.
  std::unique_ptr<Engine> engine = createGameEngine(options, !options.record.empty());
  if (const std::string refused = unknownSceneMessage(*engine, options); !refused.empty()) {
    std::fprintf(stderr, "dogsim: %s\n", refused.c_str());
    return 2;
  }
  WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  window = Window::open(windowOptions);
  if (!window) {
    std::fprintf(stderr, "dogsim: no window could be opened; --headless runs without one\n");
    return 1;
  }
  RenderModule& renderer = engine->installModule(std::make_unique<RenderModule>(*engine, *window));
  InputSystem& input = engine->module<InputSystem>();
  input.addDevice(std::make_unique<SdlInputDevice>(*window));
  // Without a touch screen the mouse plays the on-screen controls and touch toys.
  input.setPointerDrivesTouches(true);
  engine->module<AudioSystem>().setOutput(SdlAudioOutput::open());
  std::unique_ptr<ReplayRecorder> recorder;
  if (!startRecording(options, *engine, true, recorder)) return 1;
  FrameStats frameTimes;
  FrameStats workTimes;
  WallClock::time_point last = WallClock::now();
  for (long frame = 0; !options.frames || frame < *options.frames;) {
    window->pollEvents(*engine);
    if (stopRequested() || window->closeRequested() || engine->quitRequested()) break;
    if (window->minimised()) {
      window->waitForEvents(kMinimisedWaitMs);
      last = WallClock::now();
      continue;
    }
    const WallClock::time_point now = WallClock::now();
    const double seconds = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    recorder ? recorder->step(static_cast<float>(seconds)) : engine->step(static_cast<float>(seconds));
    if (afterFrame) afterFrame(*engine);
    if (frame > 0) {
      frameTimes.add(seconds);
      workTimes.add(std::chrono::duration<double>(WallClock::now() - now).count());
    }
    ++frame;
    if (!window->vsync()) std::this_thread::sleep_until(now + kPacedFrame);
  }
  const bool screenshotOk = options.screenshot.empty() || writeScreenshot(renderer, options.screenshot);
  engine->quit();
  if (recorder) recorder->finish();
  if (options.stats) {
    std::printf("%s\n", frameTimes.summary().c_str());
    std::printf("%s\n", workTimes.summary("work per frame").c_str());
  }
  return screenshotOk ? 0 : 1;
}

}  // namespace dogsim
