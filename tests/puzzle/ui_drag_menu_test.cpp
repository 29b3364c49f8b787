/*
 * Opens the puzzle menu scene and works it through its volume handlers and through simulated
 * clicks and drags, then reads the result from stored preferences, audio sources, button pictures
 * and the active scene. Volumes are checked in both directions: from a handler or a drag into
 * storage, and from storage onto the sliders when the menu starts. The ways out, by a picture or
 * by the back button, run with and without the ad manager. Stored values and the ad rig have to be
 * in place before the scene opens, and a scene change is checked only after some frames have run.
 */
#include "puzzle/ui_drag_menu.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/texture.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_piece.h"
#include "support/ad_services_rig.h"

namespace dogsim::test {
namespace {

class UIDragMenuTest : public PuzzleTest {
 protected:
  void SetUp() override {
    // The back button leads to this scene, so a bare one with a single object is enough to see
    // that the switch happened.
    t.engine().scenes().registerScene("SelectScene", [](Scene&) { GameObject::create("MapSelection"); });
  }
};

struct VolumeCase {
  float volume;
  // Index into both MusicSprites and SoundSprites: 1 for the quietest volumes, 0 for the louder
  // ones.
  std::size_t picture;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.volume; }

class VolumePictureTest : public UIDragMenuTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumePictureTest, AVolumeShowsItsPictureIsStoredAndReachesItsSource) {
  open("PuzzleMenu");
  const VolumeCase& c = GetParam();
  menu().OnMusicValueChanged(c.volume);
  menu().OnSoundValueChanged(c.volume);
  EXPECT_EQ(menu().MusicButton->sprite(), menu().MusicSprites[c.picture]);
  EXPECT_EQ(menu().SoundButton->sprite(), menu().SoundSprites[c.picture]);
  // The fallback of -1 lies outside the volume range, so a key that was never written cannot pass
  // for the stored 0 of the first case.
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("PuzzleMusicVolume", -1.0f), c.volume);
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("PuzzleSoundVolume", -1.0f), c.volume);
  EXPECT_FLOAT_EQ(menu().MusicAudio->volume, c.volume);
  EXPECT_FLOAT_EQ(menu().SoundAudio->volume, c.volume);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumePictureTest,
                         ::testing::Values(VolumeCase{0.0f, 1}, VolumeCase{0.01f, 1}, VolumeCase{0.011f, 0},
                                           VolumeCase{0.5f, 0}, VolumeCase{1.0f, 0}));

TEST_F(UIDragMenuTest, StartPutsTheStoredVolumesOnTheSlidersWithinZeroToOne) {
  // Both keys are set before the menu opens because its start reads them. 0.3 is taken as it is;
  // 4.0 is cut to 1.0, written back to storage and reported in the log under its key.
  PlayerPrefs::setFloat("PuzzleMusicVolume", 0.3f);
  PlayerPrefs::setFloat("PuzzleSoundVolume", 4.0f);
  open("PuzzleMenu");
  EXPECT_FLOAT_EQ(menu().MusicSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(menu().MusicAudio->volume, 0.3f);
  EXPECT_FLOAT_EQ(menu().SoundSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(menu().SoundAudio->volume, 1.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("PuzzleSoundVolume", -1.0f), 1.0f);
  EXPECT_TRUE(t.log().containsFragment("PuzzleSoundVolume"));
}

TEST_F(UIDragMenuTest, DraggingTheMusicSliderToItsStartMutesTheMusic) {
  open("PuzzleMenu");
  ASSERT_TRUE(ui.click("SettingsButton"));
  const Rect slider = RectTransform::of(shown("MusicSlider")).screenRect();
  // The drag ends 40 units left of the slider's edge, so the value has to stop at 0 instead of
  // going below it.
  ui.drag(slider.center(), {slider.x - 40.0f, slider.center().y});
  EXPECT_FLOAT_EQ(menu().MusicSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("PuzzleMusicVolume", -1.0f), 0.0f);
  EXPECT_EQ(menu().MusicButton->sprite(), menu().MusicSprites[1]);
  EXPECT_FLOAT_EQ(menu().MusicAudio->volume, 0.0f);
}

TEST_F(UIDragMenuTest, PickingAPictureStoresItsNameAndPlaysIt) {
  open("PuzzleMenu");
  ASSERT_TRUE(ui.click("Picture4"));
  EXPECT_EQ(PlayerPrefs::getString("PuzzleTextureName"), "4");
  // The name is stored during the click itself, but the new scene is there only after the
  // following frames.
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "PuzzleGame");
  auto* piece = GameObject::findObjectOfType<PuzzlePiece>();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->getComponent<RawImage>()->texture(), Resources::LoadAsset<Texture2D>("PuzzleTexture/4"));
}

TEST_F(UIDragMenuTest, WithoutTheAdManagerSettingsOnlyShowAndHideAndBackGoesToMapSelection) {
  open("PuzzleMenu");
  EXPECT_FALSE(isShown("SettingPanel"));
  ASSERT_TRUE(ui.click("SettingsButton"));
  EXPECT_TRUE(isShown("SettingPanel"));
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_FALSE(isShown("SettingPanel"));
  ASSERT_TRUE(ui.click("BackButton"));
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "SelectScene");
}

TEST_F(UIDragMenuTest, WithTheAdManagerTheSettingsPanelTakesThePlaceOfTheBanner) {
  AdServicesRig ads(t);
  ads.initialize();
  open("PuzzleMenu");
  EXPECT_EQ(ads.manager().currentBanner, 2);
  ASSERT_TRUE(ui.click("SettingsButton"));
  // The banner value goes from 2 to 0 while the panel is open and back to 2 on closing, so the two
  // are not on screen together.
  EXPECT_EQ(ads.manager().currentBanner, 0);
  EXPECT_TRUE(isShown("SettingPanel"));
  ASSERT_TRUE(ui.click("CloseButton"));
  EXPECT_EQ(ads.manager().currentBanner, 2);
  EXPECT_FALSE(isShown("SettingPanel"));
  ASSERT_TRUE(ui.click("Picture2"));
  // Picking a picture takes the banner away at the click, before the scene has changed.
  EXPECT_EQ(ads.manager().currentBanner, 0);
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "PuzzleGame");
}

TEST_F(UIDragMenuTest, WithTheAdManagerBackGoesToMapSelectionThroughTheInterstitialStep) {
  AdServicesRig ads(t);
  ads.initialize();
  open("PuzzleMenu");
  ASSERT_TRUE(ui.click("BackButton"));
  EXPECT_EQ(ads.manager().currentBanner, 0);
  // This route has one step more than the plain way back, so it gets ten frames instead of two.
  t.frames(10);
  EXPECT_EQ(SceneManager::activeSceneName(), "SelectScene")
      << "no interstitial is ready, so it switches at once";
}

}  // namespace
}  // namespace dogsim::test
