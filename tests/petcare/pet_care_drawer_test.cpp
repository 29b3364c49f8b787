#include "pet_care_screen_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "world/map_list.h"

namespace dogsim::test {
namespace {

using PetCareDrawer = PetCareScreenFixture;

TEST_F(PetCareDrawer, MapsGetTheDrawerTheVignetteAndTheFloatingButton) {
  PetCareManager& care = Enter(MapList::first().sceneName);
  EXPECT_TRUE(care.isDrawerMode);
  EXPECT_NE(Find("PetCareDrawer"), nullptr);
  EXPECT_EQ(Find("PetCarePanel"), nullptr);
  EXPECT_TRUE(Shown("PetCareVignette"));
  EXPECT_EQ(Find("PetCareVignette")->getComponent<CanvasGroup>()->alpha(), 0.0f);
  EXPECT_NE(Find("PetCareFloatingBtn"), nullptr);
  EXPECT_FALSE(Shown("PetCareFloatingBtn"));
  const int drawer = Find("PetCareDrawer")->transform().siblingIndex();
  EXPECT_LT(Find("PetCareVignette")->transform().siblingIndex(), drawer) << "the open drawer draws on top";
  EXPECT_LT(Find("PetCareFloatingBtn")->transform().siblingIndex(), drawer);
  EXPECT_GT(Find("PetCareWelcomeBack")->transform().siblingIndex(), drawer);
}

TEST_F(PetCareDrawer, OpeningDimsTheMapAndClosingLiftsIt) {
  PetCareManager& care = Enter(MapList::first().sceneName);
  ASSERT_TRUE(ui.click("PetCareHUD"));
  EXPECT_TRUE(Shown("PetCareDrawer"));
  EXPECT_TRUE(Shown("DimOverlay"));
  EXPECT_TRUE(care.drawerNativeAdRoutine);
  t.frames(1);
  EXPECT_FALSE(care.drawerNativeAdRoutine) << "the native-ad step ran after one frame";

  care.hunger = 50.0f;
  ASSERT_TRUE(ui.click("FreeFeedBtn"));
  EXPECT_EQ(care.hunger, 85.0f);
  ASSERT_TRUE(ui.click("CloseBtn"));
  EXPECT_FALSE(Shown("PetCareDrawer"));
  EXPECT_FALSE(Shown("DimOverlay"));
  EXPECT_EQ(rig.manager().currentBanner, 0) << "maps do not bring the bottom banner back";
}

TEST_F(PetCareDrawer, ClosingBeforeTheNextFrameCancelsTheNativeAdStep) {
  PetCareManager& care = Enter(MapList::first().sceneName);
  care.ShowCarePanel();
  care.HideCarePanel();
  EXPECT_FALSE(care.drawerNativeAdRoutine);
  EXPECT_EQ(care.runningRoutineCount(), 0);
}

TEST_F(PetCareDrawer, TheFloatingButtonOffersASupplyPackWhenAStatRunsLow) {
  PetCareManager& care = Enter(MapList::first().sceneName);
  care.happiness = 39.0f;
  t.seconds(1.0f);
  EXPECT_TRUE(Shown("PetCareFloatingBtn"));
  ASSERT_TRUE(ui.click("PetCareFloatingBtn"));
  WatchToTheEnd();
  EXPECT_NEAR(care.happiness, 89.0f, 0.1f);
  t.seconds(1.0f);
  EXPECT_FALSE(Shown("PetCareFloatingBtn"));

  care.hunger = 20.0f;
  PlayerPrefsKey::PetCare_SupplyUsedToday(3);
  t.seconds(1.0f);
  EXPECT_FALSE(Shown("PetCareFloatingBtn")) << "no packs left today";
}

TEST_F(PetCareDrawer, TheVignetteDarkensSlowlyWhileSleepIsCritical) {
  PetCareManager& care = Enter(MapList::first().sceneName);
  CanvasGroup* vignette = Find("PetCareVignette")->getComponent<CanvasGroup>();
  care.sleep = 9.0f;
  t.seconds(3.0f);
  const float darker = vignette->alpha();
  EXPECT_GT(darker, 0.0f);
  EXPECT_LT(darker, 0.05f) << "half a frame step per decay step";
  care.sleep = 50.0f;
  t.seconds(30.0f);
  EXPECT_EQ(vignette->alpha(), 0.0f);
}

}  // namespace
}  // namespace dogsim::test
