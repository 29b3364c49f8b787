#include "platform/render/screen_capture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/media/png_codec.h"
#include "platform/render/frame_target.h"
#include "platform/render/render_fixture.h"

namespace dogsim::test {
namespace {

TEST(ScreenCaptureHeadlessTest, NothingDrawnGivesNoPictureAndALogLine) {
  TestEngine run;
  run.frames(1);
  EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot(std::filesystem::path(::testing::TempDir()) / "none.png"));
  EXPECT_TRUE(run.log().containsFragment("Screen capture: nothing is drawn in this run"));
}

class ScreenCaptureTest : public RenderFixture {
 protected:
  Camera& solidCamera(Color colour) {
    GameObject* object = GameObject::create("Main Camera");
    object->setTag(Camera::kMainCameraTag);
    auto* camera = object->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = colour;
    return *camera;
  }
};

/// Recolours the view, then captures the screen at the end of that frame.
struct EndOfFrameCapture : Behaviour {
  Ref<Camera> camera;
  std::shared_ptr<Texture2D> picture;

  Routine RecolourThenCapture(Color colour) {
    camera->backgroundColor = colour;
    co_await EndOfFrame();
    picture = ScreenCapture::CaptureScreenshotAsTexture();
  }
};

TEST_F(ScreenCaptureTest, TheLastFrameBecomesAPictureAndAPngFile) {
  if (!available()) GTEST_SKIP() << "no display";
  EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr) << "before the first frame";
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->addComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
  camera->getComponent<Camera>()->backgroundColor = Color::hex(0x7E57C2);
  drawFrame();

  const std::shared_ptr<Texture2D> picture = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, kWidth);
  EXPECT_EQ(picture->height, kHeight);
  EXPECT_LT(colorDistance(pixel(*picture, 3, 3), Color::hex(0x7E57C2)), 0.01f);

  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "capture_test.png";
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
  const std::optional<Texture2D> back = PngCodec::readFile(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, picture->rgba);
  std::filesystem::remove(file);
}

TEST_F(ScreenCaptureTest, ACaptureAtTheEndOfAFrameHoldsThatFrame) {
  if (!available()) GTEST_SKIP() << "no display";
  Camera& camera = solidCamera(Color::hex(0x7E57C2));
  drawFrame();
  auto* capture = GameObject::create("Capture")->addComponent<EndOfFrameCapture>();
  capture->camera = &camera;
  capture->startRoutine(capture->RecolourThenCapture(Color::hex(0x66BB6A)));
  testEngine().frames(1);
  ASSERT_NE(capture->picture, nullptr);
  EXPECT_LT(colorDistance(pixel(*capture->picture, 3, 3), Color::hex(0x66BB6A)), 0.01f);
}

TEST_F(ScreenCaptureTest, AResizedWindowDrawsAndCapturesAtItsNewSize) {
  if (!available()) GTEST_SKIP() << "no display";
  drawFrame();
  window().resize(800, 450);
  const Texture2D frame = drawFrame();
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 450);
  EXPECT_EQ(engine().screenSize(), (Vector2{800.0f, 450.0f}));
}

TEST_F(ScreenCaptureTest, MultisampledFramesResolveIntoThePicture) {
  if (!available()) GTEST_SKIP() << "no display";
  FrameTarget target(4);
  ASSERT_TRUE(target.resize(64, 32));
  target.bind();
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  target.resolve();
  const Texture2D picture = target.read();
  ASSERT_EQ(picture.width, 64);
  EXPECT_LT(colorDistance(pixel(picture, 10, 10), Color{0, 1, 0, 1}), 0.01f);
  EXPECT_LT(colorDistance(pixel(picture, 63, 31), Color{0, 1, 0, 1}), 0.01f);
}

}  // namespace
}  // namespace dogsim::test
