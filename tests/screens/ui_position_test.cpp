#include "screens/ui_position.h"

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/desktop_screen.h"
#include "platform/ui/rect_transform.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

constexpr Vector2 kLandscape{1920.0f, 1080.0f};
constexpr Vector2 kPortrait{1080.0f, 1920.0f};
// 480 virtual units on the short side of a 16:9 screen make the long side this long.
constexpr float kLong = 480.0f * 1920.0f / 1080.0f;

struct Placement {
  const char* name;
  Vector2 screen;
  ScreenInsets notch;
  UIPosition::UIType kind;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector3 expected;
};

/// One fresh engine with a screen of the given shape and one placed container.
class PlacementRig {
 public:
  UIPosition& place(const Placement& c) {
    t.engine().setScreenSize(c.screen);
    t.engine().installModule<DeviceScreen>(std::make_unique<DesktopScreen>(t.engine(), c.notch));
    GameObject* container = GameObject::create("Container");
    auto& rect = RectTransform::of(*container);
    rect.setAnchors(c.anchorMin, c.anchorMax);
    auto* position = GameObject::create("Placer")->addComponent<UIPosition>();
    position->CurrentUIType = c.kind;
    position->Offset = {10.0f, 20.0f, 3.0f};
    position->bannerHight = 50.0f;
    position->bannerAdapt = true;
    position->ContainerTransform = &container->transform();
    position->ContainerRect = &rect;
    t.frames(1);
    container_ = container;
    return *position;
  }

  Vector3 placed() { return container_->transform().localPosition(); }

  test::TestEngine t;
  Ref<GameObject> container_;
};

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(UIPositionTest, PlacesTheContainerInsideTheSafeAreaByItsAnchors) {
  using enum UIPosition::UIType;
  const float leftNotch = kLong * 120.0f / 1920.0f;
  const float portraitTop = 0.5f * kLong + 20.0f - 50.0f;
  const Placement cases[] = {
      {"left, no notch", kLandscape, {}, RectContainer, {0, 0.5f}, {0, 0.5f}, {10 - 0.5f * kLong, 20, 3}},
      {"centre, left notch",
       kLandscape,
       {120, 0, 0, 0},
       RectContainer,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {leftNotch + 10, 20, 3}},
      {"right top, left notch",
       kLandscape,
       {120, 0, 0, 0},
       RectContainer,
       {1, 1},
       {1, 1},
       {0.5f * kLong + 10 - leftNotch, 240 + 20, 3}},
      {"bottom edge", kLandscape, {}, RectContainer, {0, 0}, {1, 0}, {10 - 0.5f * kLong, 20 - 240, 3}},
      {"stretched tall", kLandscape, {}, RectContainer, {0.5f, 0}, {0.5f, 1}, {10, 20, 3}},
      {"other anchors sit at zero", kLandscape, {}, RectContainer, {0.3f, 0.3f}, {0.3f, 0.3f}, {0, 0, 3}},
      {"portrait left, no notch", kPortrait, {}, RectContainer, {0, 0}, {0, 0}, {10 - 240, portraitTop, 3}},
      {"portrait right, top notch",
       kPortrait,
       {0, 96, 0, 0},
       RectContainer,
       {1, 1},
       {1, 1},
       {240 + 10, portraitTop - kLong * 96.0f / 1920.0f, 3}},
      {"portrait other anchors",
       kPortrait,
       {},
       RectContainer,
       {0.3f, 0.3f},
       {0.3f, 0.3f},
       {0, portraitTop, 3}},
      {"transform, left notch",
       kLandscape,
       {120, 0, 0, 0},
       TransformContainer,
       {},
       {},
       {leftNotch - 0.5f * kLong + 10, 20, 3}},
      {"transform, portrait",
       kPortrait,
       {0, 96, 0, 0},
       TransformContainer,
       {},
       {},
       {10, portraitTop - kLong * 96.0f / 1920.0f, 3}},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRig run;
    UIPosition& position = run.place(c);
    expectNear(run.placed(), c.expected);
    if (c.kind == RectContainer && c.screen.x > c.screen.y) expectNear(position.SetVec, c.expected);
  }
}

TEST(UIPositionTest, RecordsTheSafeAreaAndFollowsTheBannerNotices) {
  PlacementRig run;
  UIPosition& position = run.place(
      {"portrait", kPortrait, {0, 96, 0, 0}, UIPosition::UIType::RectContainer, {0.5f, 1}, {0.5f, 1}, {}});
  EXPECT_EQ(PlayerPrefsKey::SafeArea.height, 1920.0f - 96.0f);
  EXPECT_TRUE(run.t.log().contains("-----------bannerHight = 50"));
  float withBanner = run.placed().y;
  position.OnBannerShow();
  EXPECT_TRUE(run.t.log().contains("-------OnBannerShow-----"));
  EXPECT_FLOAT_EQ(run.placed().y, withBanner);
  position.OnBannerHide();
  EXPECT_TRUE(run.t.log().contains("-------OnBannerHide-----"));
  EXPECT_EQ(position.bannerHight, 0.0f);
  EXPECT_NEAR(run.placed().y, withBanner + 50.0f, 1e-3f);
}

TEST(UIPositionTest, WithoutItsContainerNothingMoves) {
  test::TestEngine t;
  t.engine().setScreenSize(kLandscape);
  GameObject* other = GameObject::create("Other");
  auto* position = GameObject::create("Placer")->addComponent<UIPosition>();
  position->CurrentUIType = UIPosition::UIType::RectContainer;
  position->ContainerTransform = &other->transform();
  position->Offset = {10.0f, 20.0f, 3.0f};
  t.frames(1);
  expectNear(other->transform().localPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace dogsim
