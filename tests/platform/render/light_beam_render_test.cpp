/*
 * Renders two lighting effects and judges them by comparing pixels: a lamp's beam against a dark
 * wall, and the sun's disc in the sky. The beam is compared at points near the lamp, lower down
 * and off to the side, then again after it is switched off. The disc is checked by aiming the
 * camera along the line the sunlight comes from, so it must appear in the middle of the frame.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "platform/render/render_fixture.h"
#include "platform/render/render_settings.h"
#include "platform/render/volumetric_light_beam.h"

namespace dogsim::test {
namespace {

/// A night scene: a dark sky, a dark wall behind a lamp's beam hanging
/// from y = 4 down to the ground.
class LightBeamRenderTest : public RenderFixture {
 protected:
  void BuildNight() {
    RenderSettings& settings = engine().module<RenderSettings>();
    // Both sky colours are made equal, so the background has no gradient of its own.
    settings.skyTopColor = settings.skyHorizonColor = Color::hex(0x0B1330);
    settings.fog = false;
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag(Camera::kMainCameraTag);
    camera->transform().setPosition({0, 2, -8});
    camera->transform().lookAt({0, 2, 0});
    camera->addComponent<Camera>();
    GameObject* wall = GameObject::create("Wall");
    wall->addComponent<MeshFilter>(ProceduralMesh::box({20, 10, 1}));
    // An unlit wall shows one even colour wherever it is sampled, so a brighter spot in front of
    // it must come from the beam.
    wall->addComponent<MeshRenderer>(Material::colored(Color::hex(0x202020)))->material.unlit = true;
    wall->transform().setPosition({0, 2, 4});
    GameObject* lamp = GameObject::create("Lamp");
    lamp->transform().setPosition({0, 4, 0});
    beam = lamp->addComponent<VolumetricLightBeam>();
  }

  Ref<VolumetricLightBeam> beam;
};

TEST_F(LightBeamRenderTest, ABeamBrightensWhatLiesBehindItNearTheLampAndNothingWhenOff) {
  if (!available()) GTEST_SKIP() << "no display";
  BuildNight();
  const Texture2D lit = drawFrame();
  keep(lit, "light_beam_on");
  // The first two points lie 0.8 and 2.3 below the lamp, to show the beam fading with distance.
  // The third is level with the first but 3 to the side, outside the beam.
  const Color nearLamp = pixelAtWorld(lit, {0, 3.2f, 0});
  const Color nearGround = pixelAtWorld(lit, {0, 1.7f, 0});
  const Color beside = pixelAtWorld(lit, {3, 3.2f, 0});
  EXPECT_GT(luminance(nearLamp), luminance(beside) + 0.1f);
  EXPECT_GT(luminance(nearLamp), luminance(nearGround));
  EXPECT_GT(nearLamp.r, nearLamp.b) << "a warm light";

  beam->switchOff();
  const Texture2D dark = drawFrame();
  keep(dark, "light_beam_off");
  // The wall beside the beam in the lit picture serves as the reference: once the lamp is off, the
  // spot under it must look the same.
  EXPECT_LT(colorDistance(pixelAtWorld(dark, {0, 3.2f, 0}), beside), 0.02f);
}

TEST_F(LightBeamRenderTest, TheSkyShowsTheSunsDiscWhereItsLightComesFrom) {
  if (!available()) GTEST_SKIP() << "no display";
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->transform().setPosition({0, 1, 0});
  // Looks 3 up for every 10 ahead, the same direction as the one towards the sun below. Changing
  // one without the other moves the disc off the centre.
  camera->transform().lookAt({0, 1 + 3.0f, 10});
  camera->addComponent<Camera>();
  GameObject* sun = GameObject::create("Sun");
  sun->addComponent<Light>();
  const Vector3 towardsSun = Vector3{0, 3, 10}.normalized();
  // A light points the way its rays travel, so the direction towards the sun is negated.
  sun->transform().setRotation(Quaternion::lookRotation(-towardsSun));
  RenderSettings& settings = engine().module<RenderSettings>();
  settings.sunDisc = true;
  settings.sunDiscColor = Color::hex(0xFFF2C0);
  const Texture2D frame = drawFrame();
  keep(frame, "sun_disc");
  const Color disc = pixel(frame, kWidth / 2, kHeight / 2);
  EXPECT_LT(colorDistance(disc, settings.sunDiscColor), 0.05f);
  // A point near the corner must differ clearly from the disc, or a sky filled with the sun's
  // colour would pass too.
  const Color sky = pixel(frame, kWidth / 8, kHeight / 8);
  EXPECT_GT(colorDistance(sky, settings.sunDiscColor), 0.2f);
}

}  // namespace
}  // namespace dogsim::test
