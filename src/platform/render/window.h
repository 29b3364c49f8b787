#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/vector2.h"

// SDL stays out of this header, so code that holds a window needs no SDL.
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace dogsim {

class Engine;

/// Something that wants the window's input events (keyboard, mouse, touch,
/// game controllers) and its window notices: the input device.
class WindowEventListener {
 public:
  virtual ~WindowEventListener() = default;
  virtual void handleEvent(const SDL_Event& event) = 0;
};

struct WindowOptions {
  std::string title = "dogsim";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool resizable = true;
  /// Not shown on screen (tests draw off-screen into the frame target).
  bool hidden = false;
  /// Samples per pixel of the frame, for smooth edges (capped by the driver;
  /// 1 on software rasterisers).
  int samples = 4;
#if defined(__ANDROID__)
  bool gles = true;
#else
  /// Ask for OpenGL ES 3.0 (phones) instead of OpenGL 3.3 core.
  bool gles = false;
#endif
};

/// The game's window with its OpenGL 3.3 core context, or OpenGL ES 3.0
/// where that is what there is (functions loaded by libepoxy). Window notices map to the engine: closing asks
/// it to quit, minimising pauses, focus changes are passed on.
class Window {
 public:
  /// Null (and a log line) when there is no display or no suitable OpenGL.
  static std::unique_ptr<Window> open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void addListener(WindowEventListener* listener);
  void removeListener(WindowEventListener* listener);
  /// Handles every pending event: window notices go to `engine` (and to
  /// the listeners), input events to the listeners.
  void pollEvents(Engine& engine);
  /// Blocks until an event arrives or `milliseconds` pass (while minimised).
  void waitForEvents(int milliseconds);

  bool closeRequested() const { return closeRequested_; }
  bool minimised() const { return minimised_; }
  /// Size in pixels of the drawable area, and in window coordinates (which
  /// mouse events use; they differ on high-density screens).
  Vector2 drawableSize() const;
  Vector2 windowSize() const;
  void swapBuffers();
  /// Asks for a new size in window coordinates (the window manager may refuse).
  void resize(int width, int height);
  bool gles() const { return gles_; }
  /// True when buffer swaps wait for the display (frames are capped by it).
  bool vsync() const { return vsync_; }
  /// Samples per pixel the frame is drawn with (1: no multisampling).
  int samples() const { return samples_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window(SDL_Window* window, void* context, bool gles, bool vsync, int samples);
  void handleWindowEvent(const SDL_WindowEvent& event, Engine& engine);
  void setPaused(bool paused, Engine& engine);

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool gles_;
  bool vsync_;
  int samples_;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool paused_ = false;
  std::vector<WindowEventListener*> listeners_;
};

}  // namespace dogsim
