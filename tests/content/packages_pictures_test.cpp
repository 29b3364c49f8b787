#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/engine/transform.h"
#include "platform/render/render_fixture.h"
#include "platform/render/render_settings.h"
#include "world/navigation_marker.h"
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

TEST_F(PackagesPicturesTest, MarkersOverALampInViewAndAtTheEdgeTowardsOneBehind) {
  if (!available()) GTEST_SKIP() << "no display";
  GameObject* behind = GameObject::create("BehindTheDog");
  behind->transform().setPosition({-20, 0, -30});
  NavigationMarker* inView = nullptr;
  NavigationMarker* atEdge = nullptr;
  for (NavigationMarker** marker : {&inView, &atEdge}) {
    *marker = Resources::Instantiate(Resources::Load("World/NavMarker"))->getComponent<NavigationMarker>();
  }
  GameObject* lamp = GameObject::find("LampPost(Clone)");
  ASSERT_NE(lamp, nullptr);
  inView->SetTarget(&lamp->transform());
  atEdge->SetTarget(&behind->transform());
  const Texture2D frame = DrawAt(16, 0, "park_markers");
  ASSERT_TRUE(inView->isOnScreen());
  ASSERT_FALSE(atEdge->isOnScreen());
  for (const NavigationMarker* marker : {inView, atEdge}) {
    // The badge stands 22 units above the marker's centre; its orange ring
    // shows 25 units right of the badge's centre, beside the star.
    constexpr float kUnit = static_cast<float>(kPictureHeight) / 1080.0f;
    const Vector2 at = marker->screenPosition();
    const Color badge = pixel(frame, static_cast<int>(at.x + 25.0f * kUnit),
                              kPictureHeight - 1 - static_cast<int>(at.y + 22.0f * kUnit));
    EXPECT_LT(colorDistance(badge, Color::hex(0xFFA726)), 0.1f)
        << "the badge's orange at " << at.x << ", " << at.y;
  }
}

}  // namespace
}  // namespace dogsim::test
