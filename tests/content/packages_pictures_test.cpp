#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/render/render_fixture.h"
#include "platform/render/render_settings.h"
#include "world/scene_lamp_post.h"
#include "world/sky_manager.h"

namespace dogsim::test {
namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
/// Where a lamp's beam hangs in the dog's first view of the park.
constexpr Vector3 kInBeam{2.5f, 2.6f, 6.9f};
constexpr Vector3 kBesideBeam{4.5f, 2.6f, 6.9f};

/// The test park from the dog's camera with two street lamps added, drawn at
/// a time of day; kept for a person to look at when DOGSIM_TEST_PICTURES
/// names a folder.
class PackagesPicturesTest : public RenderFixture {
 protected:
  PackagesPicturesTest() : RenderFixture(false, kPictureWidth, kPictureHeight) {
    registerContent(engine());
    engine().scenes().loadScene("TestPark");
    testEngine().frames(2);
    for (Vector3 at : {Vector3{2.5f, 0, 6}, Vector3{-3.5f, 0, 12}}) {
      Resources::Instantiate(Resources::Load("World/Items/LampPost"), at, Quaternion::identity());
    }
    sky = GameObject::findObjectOfType<SkyManager>();
  }

  Texture2D DrawAt(int hour, int minute, const char* name) {
    sky->SetTime(hour, minute);
    testEngine().frames(30);
    Texture2D frame = drawFrame();
    keep(frame, name);
    return frame;
  }

  Ref<SkyManager> sky;
};

TEST_F(PackagesPicturesTest, TheParkByDayAtDuskAndAtNightWithItsLampsLit) {
  if (!available()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(sky);
  const Texture2D day = DrawAt(12, 0, "park_noon");
  const Texture2D dusk = DrawAt(18, 40, "park_dusk");
  const Texture2D night = DrawAt(22, 0, "park_night");
  const Color daySky = pixel(day, kPictureWidth / 2, 4);
  const Color duskSky = pixel(dusk, kPictureWidth / 2, 4);
  const Color nightSky = pixel(night, kPictureWidth / 2, 4);
  EXPECT_GT(luminance(daySky), luminance(duskSky) + 0.1f);
  EXPECT_GT(luminance(duskSky), luminance(nightSky));
  EXPECT_GT(daySky.b, daySky.r);
  // By day the lamps are dark; at night their beams light the air.
  EXPECT_LT(luminance(pixelAtWorld(day, kInBeam)), luminance(pixelAtWorld(day, kBesideBeam)) + 0.05f);
  EXPECT_GT(luminance(pixelAtWorld(night, kInBeam)), luminance(pixelAtWorld(night, kBesideBeam)) + 0.1f);
}

}  // namespace
}  // namespace dogsim::test
