#pragma once

#include <memory>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/texture.h"
#include "platform/render/render_view.h"

namespace dogsim {

class Camera;
class Engine;
class FontLibrary;
class SceneRenderer;
class Window;

/// Draws every frame into the window: each camera's 3D view of the loaded
/// scenes, then every canvas of the UI and the on-screen touch controls;
/// keeps the engine's screen size equal to the window's, installs text
/// measuring with the fonts it draws, and keeps the last frame readable for
/// screen capture.
class RenderModule : public EngineModule {
 public:
  RenderModule(Engine& engine, Window& window);
  ~RenderModule() override;

  /// After every other module: the frame is complete when it draws.
  int order() const override { return 1000; }
  void frameBegin() override;
  void render() override;

  /// The last frame drawn, rows from the top; empty before the first one.
  Texture2D captureLastFrame() const;
  long framesDrawn() const { return framesDrawn_; }
  /// The views the last frame was drawn from, in drawing order.
  const std::vector<RenderView>& lastViews() const { return lastViews_; }
  SceneRenderer& sceneRenderer();

  /// The view of a camera on a frame of `width` x `height` pixels.
  static RenderView viewOf(const Camera& camera, int width, int height);

 private:
  void drawScene(int width, int height);
  void drawUi(int width, int height);

  Engine& engine_;
  Window& window_;
  std::shared_ptr<FontLibrary> fonts_;
  // The OpenGL side lives in the source file, so users of this header need
  // no OpenGL or ImGui headers.
  struct Renderers;
  std::unique_ptr<Renderers> renderers_;
  std::vector<RenderView> lastViews_;
  long framesDrawn_ = 0;
};

}  // namespace dogsim
