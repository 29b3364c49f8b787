#include "platform/render/window.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace dogsim {
namespace {

void setPixelFormat() {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

/// An OpenGL 3.3 core or an OpenGL ES 3.0 context, or null.
SDL_GLContext createContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return nullptr;
  const bool usable = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 33 : epoxy_gl_version() >= 30;
  if (usable) return context;
  SDL_GL_DeleteContext(context);
  return nullptr;
}

/// The asked context first; a desktop without OpenGL 3.3 core may still
/// have OpenGL ES 3.0, which the renderer also draws with.
SDL_GLContext createAnyContext(SDL_Window* window, bool preferGles) {
  if (SDL_GLContext context = createContext(window, preferGles)) return context;
  return preferGles ? nullptr : createContext(window, true);
}

/// Multisampling costs a software rasteriser (Mesa's llvmpipe) about as much
/// as the rest of the frame, so it is kept for real GPUs.
int sampleCount(int wanted) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos) {
    return 1;
  }
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  return std::clamp(wanted, 1, std::max(1, static_cast<int>(maxSamples)));
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("No window: SDL video failed to start: ") + SDL_GetError());
    return nullptr;
  }
  setPixelFormat();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), flags);
  if (window == nullptr) {
    Log::error(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = createAnyContext(window, options.gles);
  if (context == nullptr) {
    Log::error(std::string("No window: OpenGL 3.3 core or OpenGL ES 3.0 is needed: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  if (options.vsync && !vsync) Log::info("Vertical sync is not available");
  Log::info(std::string("Window open with OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const int samples = sampleCount(options.samples);
  return std::unique_ptr<Window>(new Window(window, context, !epoxy_is_desktop_gl(), vsync, samples));
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool gles, bool vsync, int samples)
    : window_(window), context_(context), gles_(gles), vsync_(vsync), samples_(samples) {}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user also shuts SDL down whole, which releases its system
  // connections (D-Bus) as well.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::addListener(WindowEventListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void Window::removeListener(WindowEventListener* listener) { std::erase(listeners_, listener); }

void Window::pollEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, engine);
        for (WindowEventListener* listener : listeners_) listener->handleEvent(event);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setPaused(true, engine);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setPaused(false, engine);
        break;
      default:
        for (WindowEventListener* listener : listeners_) listener->handleEvent(event);
        break;
    }
  }
}

void Window::handleWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      setPaused(true, engine);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      setPaused(false, engine);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.notifyFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.notifyFocus(false);
      break;
    default:
      break;
  }
}

void Window::setPaused(bool paused, Engine& engine) {
  if (paused == paused_) return;
  paused_ = paused;
  engine.notifyPause(paused);
}

void Window::waitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

Vector2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

}  // namespace dogsim
