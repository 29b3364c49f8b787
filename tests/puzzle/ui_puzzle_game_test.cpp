/*
 * Plays the puzzle scene from a stored picture name to its end, by solving, pausing, peeking,
 * restarting or leaving, and checks what the screen, the clock and the link opener show. The
 * picture name selects the promoted game, whose name, icon and link appear once the board is
 * solved. A recording opener takes the place of the real one, so links are collected instead of
 * opened. Pausing works through the global time scale, which is why the tests that leave the pause
 * look at that scale.
 */
#include "puzzle/ui_puzzle_game.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/texture.h"
#include "platform/engine/time.h"
#include "platform/services/recording_url_opener.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_prefs.h"
#include "support/ad_services_rig.h"

namespace dogsim::test {
namespace {

class UIPuzzleGameTest : public PuzzleTest {
 protected:
  UIPuzzleGameTest() {
    auto opener = std::make_unique<RecordingUrlOpener>();
    // The plain pointer is taken before the move; the engine owns the opener from then on, and
    // links only looks into it.
    links = opener.get();
    t.engine().installModule<UrlOpener>(std::move(opener));
  }

  void openPicture(const char* name) {
    // The scene reads the name when it starts, so the name has to be stored before the scene
    // opens.
    PlayerPrefs::setString("PuzzleTextureName", name);
    open("PuzzleGame");
  }

  RecordingUrlOpener* links = nullptr;
};

struct PromotionCase {
  const char* picture;
  const char* gameName;
  const char* link;
  // Index into the scene's GameIcons.
  int iconId;
};

void PrintTo(const PromotionCase& c, std::ostream* os) { *os << "picture " << c.picture; }

class PromotedGameTest : public UIPuzzleGameTest, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(PromotedGameTest, ASolvedPictureShowsItsGameAndDownloadOpensItsLink) {
  const PromotionCase& c = GetParam();
  // A picture the promotion table has no entry for.
  t.engine().resources().add<Texture2D>(PuzzlePrefs::PicturePath("Extra"),
                                        Resources::LoadAsset<Texture2D>("PuzzleTexture/1"));
  // For "Extra" the texture added above is needed here, since the scene loads its picture by the
  // stored name.
  openPicture(c.picture);
  EXPECT_TRUE(t.log().contains(std::string("LinkName = ") + c.picture));
  EXPECT_EQ(game().GameName, c.gameName);
  EXPECT_EQ(game().LinkUrl, c.link);
  EXPECT_EQ(game().IconId, c.iconId);

  solveByDrags();
  EXPECT_EQ(shown("GameNameText").getComponent<Text>()->text(), c.gameName);
  EXPECT_EQ(shown("GameIconImage").getComponent<Image>()->sprite(),
            game().GameIcons[static_cast<std::size_t>(c.iconId)]);
  AudioSource& sound = *game().SoundSource;
  EXPECT_EQ(sound.clip, game().victoryClip);
  EXPECT_TRUE(sound.isPlaying());
  ASSERT_TRUE(ui.click("DownloadButton"));
  // Comparing the whole list also shows that one click opens the link just once.
  EXPECT_EQ(links->opened(), std::vector<std::string>{c.link});
}

// The last case is the fallback: an unknown picture gets an empty game name, icon 0 and a store
// search instead of a game's own page.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PromotedGameTest,
    ::testing::Values(PromotionCase{"1", "Cat Town Life", "market://details?id=com.dogsim.cattown", 0},
                      PromotionCase{"3", "Duck Pond", "market://details?id=com.dogsim.duckpond", 7},
                      PromotionCase{"Extra", "", "market://search?q=pub:Dogsim", 0}));

TEST_F(UIPuzzleGameTest, AnIconIndexOutsideTheIconsShowsNoIconAndTheRestOfTheNotice) {
  // One index lies below the range and two past its end. The scene is opened anew for each, so
  // every round solves a fresh board.
  for (int iconId : {-1, 9, 1000}) {
    openPicture("1");
    // Set after opening, because the scene fills IconId from the picture when it starts and would
    // overwrite an earlier value.
    game().IconId = iconId;
    solveByDrags();
    EXPECT_TRUE(isShown("SuccessPanel"));
    EXPECT_EQ(shown("GameIconImage").getComponent<Image>()->sprite(), nullptr) << iconId;
    EXPECT_EQ(shown("GameNameText").getComponent<Text>()->text(), "Cat Town Life");
    EXPECT_TRUE(t.log().containsFragment("no game icon " + std::to_string(iconId)));
  }
}

TEST_F(UIPuzzleGameTest, DownloadOpensOnlyStoreAndWebLinks) {
  openPicture("1");
  // The last link has an accepted scheme but a space in it, so the scheme alone does not decide.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "", "market://details?id=x y"}) {
    game().LinkUrl = link;
    game().DownLoad();
  }
  EXPECT_TRUE(links->opened().empty());
  // A good link at the end shows that the opener does record, so the empty list above is the
  // result of the check on the link.
  game().LinkUrl = "https://play.google.com/store/apps/details?id=com.dogsim.cattown";
  game().DownLoad();
  EXPECT_EQ(links->opened().size(), 1u);
}

TEST_F(UIPuzzleGameTest, LeavingWhilePausedRestoresTheTimeScaleBeforeTheSwitch) {
  openPicture("2");
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(ui.click("MenuButton"));
  // Read before another frame runs: the scale is back at 1 while the switch is still to come. It
  // is not tied to a scene, so a remaining 0 would hold the next one still.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "PuzzleMenu");
}

TEST_F(UIPuzzleGameTest, APeekFromThePauseShowsTheWholePictureWhileTheClockRuns) {
  openPicture("5");
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("PausePeekButton"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(isShown("PausePanel"));
  EXPECT_TRUE(isShown("WholePicture"));
  EXPECT_EQ(board().peekImage->texture(), Resources::LoadAsset<Texture2D>("PuzzleTexture/5"));
  const float left = board().timeLeft();
  t.seconds(2.0f, 0.25f);
  // Time runs in steps of 0.25 seconds, so the tolerance of 0.3 allows the clock to be one step
  // off.
  EXPECT_NEAR(board().timeLeft(), left - 2.0f, 0.3f);
  ASSERT_TRUE(ui.click("HidePeekButton"));
  EXPECT_FALSE(isShown("PeekPanel"));
}

TEST_F(UIPuzzleGameTest, ARestartFromThePauseResumesWithANewDeal) {
  openPicture("1");
  // A swap before the restart gives the checks below a board that has already been played on.
  board().SwapCells(0, 1);
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("RestartButton"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(isShown("PausePanel"));
  EXPECT_EQ(board().attempts(), 0);
  EXPECT_FLOAT_EQ(board().timeLeft(), 150.0f);
}

TEST_F(UIPuzzleGameTest, WithTheAdManagerTheScreenShowsTheBannerAndLeavesThroughAnInterstitial) {
  AdServicesRig ads(t);
  // Unlike a rig that is only initialised, this one has an interstitial ready, so the way out has
  // to wait for it.
  ads.readyAll();
  openPicture("1");
  EXPECT_EQ(ads.manager().currentBanner, 2);
  t.seconds(11.0f, 0.25f);
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("MenuButton"));
  EXPECT_EQ(ads.manager().currentBanner, 0);
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "PuzzleGame") << "the interstitial shows first";
  ASSERT_NE(ads.ads().lastInterstitial(), nullptr);
  // Closing the interstitial is what lets the switch go on; until then the puzzle scene stays
  // active.
  ads.ads().lastInterstitial()->close();
  t.frames(10);
  EXPECT_EQ(SceneManager::activeSceneName(), "PuzzleMenu");
}

}  // namespace
}  // namespace dogsim::test
