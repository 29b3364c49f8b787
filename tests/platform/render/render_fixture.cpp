#include "platform/render/render_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/media/png_codec.h"
#include "platform/render/test_display.h"

namespace dogsim::test {

RenderFixture::RenderFixture(bool gles, int width, int height) {
  test_ = std::make_unique<TestEngine>();
  if (!TestDisplay::ensure()) return;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.gles = gles;
  window_ = Window::open(options);
  if (window_) renderer_ = &engine().installModule(std::make_unique<RenderModule>(engine(), *window_));
}

RenderFixture::~RenderFixture() {
  test_.reset();
  window_.reset();
}

Texture2D RenderFixture::drawFrame() {
  test_->frames(1);
  return renderer_->captureLastFrame();
}

Color RenderFixture::pixel(const Texture2D& frame, int x, int y) {
  x = std::clamp(x, 0, frame.width - 1);
  y = std::clamp(y, 0, frame.height - 1);
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + x) * 4u;
  return {frame.rgba[at] / 255.0f, frame.rgba[at + 1] / 255.0f, frame.rgba[at + 2] / 255.0f,
          frame.rgba[at + 3] / 255.0f};
}

Color RenderFixture::pixelAtWorld(const Texture2D& frame, Vector3 world) const {
  if (renderer_->lastViews().empty()) {
    ADD_FAILURE() << "no camera drew the last frame";
    return Color::clear();
  }
  const Vector3 ndc = renderer_->lastViews().front().viewProjection().multiplyPointProjective(world);
  const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(frame.width));
  const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(frame.height));
  return pixel(frame, x, y);
}

void RenderFixture::keep(const Texture2D& frame, const std::string& name) {
  const char* folder = std::getenv("DOGSIM_TEST_PICTURES");
  if (folder != nullptr && *folder != '\0')
    PngCodec::writeFile(frame, std::filesystem::path(folder) / (name + ".png"));
}

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float colorDistance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace dogsim::test
