#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "platform/render/render_module.h"
#include "platform/render/window.h"
#include "support/test_engine.h"

namespace dogsim::test {

/// A hidden window with a fresh test engine drawing into it. Tests using it
/// call `GTEST_SKIP` when `available()` is false (no display, no OpenGL).
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  /// `gles`: draw through an OpenGL ES 3.0 context, as a phone does.
  explicit RenderFixture(bool gles = false, int width = kWidth, int height = kHeight);
  ~RenderFixture() override;

  bool available() const { return renderer_ != nullptr; }
  Engine& engine() { return test_->engine(); }
  TestEngine& testEngine() { return *test_; }
  RenderModule& renderer() { return *renderer_; }
  Window& window() { return *window_; }
  Texture2D drawFrame();
  /// The pixel where a world point lands in the last frame (rows from the top).
  static Color pixel(const Texture2D& frame, int x, int y);
  Color pixelAtWorld(const Texture2D& frame, Vector3 world) const;
  /// Keeps the picture for a person to look at when DOGSIM_TEST_PICTURES names a folder.
  static void keep(const Texture2D& frame, const std::string& name);

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<TestEngine> test_;
  RenderModule* renderer_ = nullptr;
};

float luminance(Color c);
/// Largest channel difference, 0..1.
float colorDistance(Color a, Color b);

}  // namespace dogsim::test
