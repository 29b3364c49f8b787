#include "platform/render/render_module.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/render/font_library.h"
#include "platform/render/font_text_measurer.h"
#include "platform/render/frame_target.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace dogsim {
namespace {

ViewClear clearOf(CameraClearFlags flags) {
  switch (flags) {
    case CameraClearFlags::Skybox:
      return ViewClear::Sky;
    case CameraClearFlags::SolidColor:
      return ViewClear::Color;
    case CameraClearFlags::DepthOnly:
      return ViewClear::DepthOnly;
    case CameraClearFlags::Nothing:
      return ViewClear::Nothing;
  }
  return ViewClear::Sky;
}

PixelRect viewportOf(const Camera& camera, int width, int height) {
  const Rect r = camera.rect;
  const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
  const auto px = [](float f, int size) {
    return static_cast<int>(std::lround(f * static_cast<float>(size)));
  };
  return {px(x0, width), px(y0, height), px(x1, width) - px(x0, width), px(y1, height) - px(y0, height)};
}

}  // namespace

struct RenderModule::Renderers {
  Renderers(const std::shared_ptr<FontLibrary>& fonts, const Window& window)
      : scene(window.gles()), ui(fonts, scene.textures(), window.gles()), target(window.samples()) {}

  SceneRenderer scene;
  UiRenderer ui;
  FrameTarget target;
};

RenderModule::RenderModule(Engine& engine, Window& window)
    : engine_(engine),
      window_(window),
      fonts_(std::make_shared<FontLibrary>()),
      renderers_(std::make_unique<Renderers>(fonts_, window)) {
  engine_.module<UiSystem>().setTextMeasurer(std::make_unique<FontTextMeasurer>(fonts_));
}

RenderModule::~RenderModule() = default;

SceneRenderer& RenderModule::sceneRenderer() { return renderers_->scene; }

void RenderModule::frameBegin() {
  const Vector2 size = window_.drawableSize();
  if (size.x >= 1.0f && size.y >= 1.0f && size != engine_.screenSize()) engine_.setScreenSize(size);
}

RenderView RenderModule::viewOf(const Camera& camera, int width, int height) {
  RenderView view;
  view.viewport = viewportOf(camera, width, height);
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.position = camera.transform().position();
  view.forward = camera.transform().forward();
  view.farPlane = camera.farClipPlane;
  view.clear = clearOf(camera.clearFlags);
  view.background = camera.backgroundColor;
  view.cullingMask = camera.cullingMask;
  view.frustum = camera.frustum();
  return view;
}

void RenderModule::render() {
  const Vector2 size = window_.drawableSize();
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  if (width < 1 || height < 1 || !renderers_->target.resize(width, height)) return;
  renderers_->target.bind();
  drawScene(width, height);
  drawUi(width, height);
  renderers_->target.resolve();
  renderers_->target.present(width, height);
  window_.swapBuffers();
  ++framesDrawn_;
}

void RenderModule::drawScene(int width, int height) {
  lastViews_.clear();
  // Without a camera nothing of the world shows, as in any engine of this kind.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const RenderSettings& settings = engine_.module<RenderSettings>();
  for (const Camera* camera : Camera::allCameras()) {
    RenderView view = viewOf(*camera, width, height);
    if (view.viewport.width <= 0 || view.viewport.height <= 0) continue;
    renderers_->scene.draw(view, settings);
    lastViews_.push_back(view);
  }
  glViewport(0, 0, width, height);
}

void RenderModule::drawUi(int width, int height) {
  const Camera* main = Camera::main();
  const Matrix4x4 worldToClip = main != nullptr ? main->worldToClipMatrix() : Matrix4x4{};
  UiPainter& painter = renderers_->ui.painter();
  painter.begin(width, height, main != nullptr ? &worldToClip : nullptr);
  if (UiSystem* ui = engine_.findModule<UiSystem>()) {
    ui->ensureLaidOut();
    painter.paint(ui->drawList());
  }
  if (const InputSystem* input = engine_.findModule<InputSystem>();
      input != nullptr && input->touchControlsShown()) {
    painter.paintTouchControls(input->touchControls());
  }
  renderers_->ui.draw(width, height);
}

Texture2D RenderModule::captureLastFrame() const {
  return framesDrawn_ > 0 ? renderers_->target.read() : Texture2D{};
}

}  // namespace dogsim
