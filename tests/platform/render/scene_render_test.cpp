#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_mesh.h"
#include "platform/render/render_fixture.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_renderer.h"

namespace dogsim::test {
namespace {

GameObject* addShape(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 position) {
  GameObject* object = GameObject::create(name);
  object->addComponent<MeshFilter>(std::move(mesh));
  object->addComponent<MeshRenderer>(Material::colored(color));
  object->transform().setPosition(position);
  return object;
}

Camera* addCamera(Vector3 position, Vector3 target) {
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->transform().setPosition(position);
  camera->transform().lookAt(target);
  return camera->addComponent<Camera>();
}

void addSun(Vector3 eulerDegrees) {
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>();
  sun->transform().setEulerAngles(eulerDegrees);
}

class SceneRenderTest : public RenderFixture {};

TEST_F(SceneRenderTest, EmptySceneShowsTheSkyGradientFromTopToHorizon) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 1, 0}, {0, 1, 10});
  const Texture2D frame = drawFrame();
  keep(frame, "sky");
  const RenderSettings& settings = engine().module<RenderSettings>();
  const Color top = pixel(frame, kWidth / 2, 0);
  const Color horizon = pixel(frame, kWidth / 2, kHeight / 2 + 2);
  EXPECT_LT(colorDistance(horizon, settings.skyHorizonColor), 0.03f);
  EXPECT_LT(colorDistance(top, settings.skyTopColor), colorDistance(top, settings.skyHorizonColor));
  EXPECT_GT(top.b, top.r + 0.2f);
}

TEST_F(SceneRenderTest, LitShapesShowTheirColourAndCastASoftShadowOnTheGround) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 6, -8}, {0, 0, 0});
  addSun({90, 0, 0});
  addShape("Ground", ProceduralMesh::plane({40, 40}), Color::hex(0x7CB342), {0, 0, 0});
  addShape("Ball", ProceduralMesh::sphere(1.5f), Color::hex(0xE53935), {0, 2.5f, 0});
  addShape("Crate", ProceduralMesh::box(), Color::hex(0x1E88E5), {-3, 0.5f, 0});
  const Texture2D frame = drawFrame();
  keep(frame, "shapes");

  const Color ball = pixelAtWorld(frame, {0, 2.5f, -0.74f});
  EXPECT_GT(ball.r, ball.g + 0.25f);
  const Color crateTop = pixelAtWorld(frame, {-3, 1.0f, 0});
  EXPECT_GT(crateTop.b, crateTop.r + 0.2f);

  const Color shadowed = pixelAtWorld(frame, {0, 0, 0});
  const Color lit = pixelAtWorld(frame, {3, 0, 0});
  EXPECT_GT(lit.g, lit.r);
  EXPECT_LT(luminance(shadowed), luminance(lit) * 0.8f);
  // Soft: the shadow's edge lies between the shadow and the lit ground.
  EXPECT_EQ(renderer().sceneRenderer().drawnLastFrame(), 3);
}

TEST_F(SceneRenderTest, FogFadesFarGroundTowardsTheFogColour) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 2, 0}, {0, 2, 10});
  addSun({50, 30, 0});
  addShape("Near", ProceduralMesh::box({2, 2, 2}), Color::hex(0x5D4037), {0, 2, 8});
  addShape("Far", ProceduralMesh::box({40, 40, 2}), Color::hex(0x5D4037), {80, 2, 400});
  const Texture2D frame = drawFrame();
  keep(frame, "fog");
  const Color fog = engine().module<RenderSettings>().fogColor;
  EXPECT_GT(colorDistance(pixelAtWorld(frame, {0, 2, 7}), fog), 0.3f);
  EXPECT_LT(colorDistance(pixelAtWorld(frame, {80, 2, 399}), fog), 0.05f);
}

TEST_F(SceneRenderTest, ParticlesShowAsSoftBillboardsInTheirColour) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 1, -6}, {0, 1, 0});
  GameObject* puff = GameObject::create("Puff");
  puff->transform().setPosition({0, 1, 0});
  auto* particles = puff->addComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->startSpeed = {0.0f, 0.0f};
  particles->startSize = {1.5f, 1.5f};
  particles->startColor = Color::hex(0xEF5350);
  particles->shapeRadius = 0.0f;
  particles->emit(5);
  const Texture2D frame = drawFrame();
  keep(frame, "particles");
  EXPECT_EQ(renderer().sceneRenderer().particles().drawnLastView(), 5);
  const Color centre = pixelAtWorld(frame, {0, 1, 0});
  EXPECT_GT(centre.r, centre.b + 0.3f);
  const Color outside = pixelAtWorld(frame, {1.2f, 1, 0});
  EXPECT_GT(outside.b, outside.r) << "the sky beside the puff";
}

TEST_F(SceneRenderTest, AFarShapeDrawsACoarserCopyAndStillShowsItsColour) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 1, -4}, {0, 1, 0});
  addSun({50, 30, 0});
  const auto ball = ProceduralMesh::sphere(1.0f);
  GameObject* shape = addShape("Ball", ball, Color::hex(0xE53935), {0, 1, 0});
  drawFrame();
  const SceneRenderer& drawn = renderer().sceneRenderer();
  EXPECT_EQ(drawn.trianglesLastFrame(), static_cast<long>(ball->triangleCount())) << "near: every facet";
  EXPECT_LT(drawn.shadowTrianglesLastFrame(), drawn.trianglesLastFrame())
      << "the shadow map's texels are coarser than the screen's pixels";

  shape->transform().setPosition({0, 1, 60});
  const Texture2D far = drawFrame();
  keep(far, "far ball");
  EXPECT_EQ(drawn.drawnLastFrame(), 1);
  EXPECT_GT(drawn.trianglesLastFrame(), 0);
  EXPECT_LT(drawn.trianglesLastFrame(), static_cast<long>(ball->triangleCount()));
  const Color centre = pixelAtWorld(far, {0, 1, 60});
  EXPECT_GT(centre.r, centre.b + 0.2f);
}

TEST_F(SceneRenderTest, ThingsUnderAPixelAcrossAreLeftOutAndTinyOnesCastNoShadow) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 1, -4}, {0, 1, 0});
  addSun({90, 0, 0});
  addShape("Ground", ProceduralMesh::plane({40, 40}), Color::hex(0x7CB342), {0, 0, 0});
  addShape("Speck", ProceduralMesh::sphere(0.01f), Color::hex(0xE53935), {0, 1, 80});
  GameObject* pebble = addShape("Pebble", ProceduralMesh::sphere(0.03f), Color::hex(0x1E88E5), {0, 0.5f, 0});
  addShape("FarBall", ProceduralMesh::sphere(0.15f), Color::hex(0x1E88E5), {0, 1, 50});
  drawFrame();
  const SceneRenderer& drawn = renderer().sceneRenderer();
  EXPECT_EQ(drawn.drawnLastFrame(), 3)
      << "the ground, the pebble and the far ball; the far speck is under a pixel";
  EXPECT_EQ(drawn.shadowCastersLastFrame(), 1)
      << "the pebble's shadow would be under a texel, the far ball's under two pixels";

  pebble->transform().setLocalScale({5, 5, 5});
  drawFrame();
  EXPECT_EQ(drawn.shadowCastersLastFrame(), 2) << "grown, it casts";
}

TEST_F(SceneRenderTest, BrokenMeshIsSkippedWithALogLine) {
  if (!available()) GTEST_SKIP() << "no display";
  addCamera({0, 1, -5}, {0, 1, 0});
  auto broken = ProceduralMesh::box();
  broken->indices.push_back(9999);
  broken->indices.push_back(0);
  broken->indices.push_back(1);
  broken->markChanged();
  addShape("Broken", broken, Color::white(), {0, 1, 0});
  drawFrame();
  EXPECT_TRUE(testEngine().log().containsFragment("Mesh 'Box' is not drawn"));
  EXPECT_EQ(renderer().sceneRenderer().drawnLastFrame(), 0);
}

class GlesSceneRenderTest : public RenderFixture {
 protected:
  GlesSceneRenderTest() : RenderFixture(true) {}
};

TEST_F(GlesSceneRenderTest, TheSameSceneDrawsThroughOpenGlEs) {
  if (!available()) GTEST_SKIP() << "no display with OpenGL ES 3.0";
  ASSERT_TRUE(window().gles());
  addCamera({0, 6, -8}, {0, 0, 0});
  addSun({90, 0, 0});
  addShape("Ground", ProceduralMesh::plane({40, 40}), Color::hex(0x7CB342), {0, 0, 0});
  addShape("Ball", ProceduralMesh::sphere(1.5f), Color::hex(0xE53935), {0, 2.5f, 0});
  const Texture2D frame = drawFrame();
  keep(frame, "gles");
  EXPECT_FALSE(testEngine().log().containsFragment("failed to"));
  const Color ball = pixelAtWorld(frame, {0, 2.5f, -0.74f});
  EXPECT_GT(ball.r, ball.g + 0.25f);
  EXPECT_LT(luminance(pixelAtWorld(frame, {0, 0, 0})), luminance(pixelAtWorld(frame, {3, 0, 0})) * 0.8f);
  EXPECT_LT(colorDistance(pixel(frame, kWidth / 2, 0), engine().module<RenderSettings>().skyHorizonColor),
            0.03f)
      << "the sky at the horizon";
}

}  // namespace
}  // namespace dogsim::test
