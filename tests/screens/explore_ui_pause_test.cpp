/*
 * Plays through the outdoor HUD's overlays: reviving for coins, the pause screen with its ads,
 * closing by Escape or an outside press, and videos that pay coins. A test sets up coins and ads,
 * enters a map, clicks objects by name and reads which panels show, the coins, the time scale and
 * the active scene. When an ad is loaded matters, because the HUD chooses what to offer by what is
 * ready at that moment. The tables run one flow with different starting conditions.
 */
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "hud_screen_fixture.h"
#include "petcare/pet_care_manager.h"
#include "petcare/rewarded_video.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace dogsim::test {
namespace {

using OutdoorHudScreens = HudScreenFixture;

// The store only offers an addition, so the difference is added: going from 100 to 60 adds -40.
void SetCoins(int coins) { PlayerPrefsKey::AddGameCoins(coins - PlayerPrefsKey::GetGameCoins(), "", ""); }

struct ReviveCase {
  int coins;
  bool revived;
  int coinsAfter;
};

class ReviveByCoins : public HudScreenFixture, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveByCoins, SixtyCoinsBringTheDogBackWithHealthAndFewerOpenTheNotice) {
  const ReviveCase c = GetParam();
  SetCoins(c.coins);
  EnterMap();
  Player& dog = *Player::Instance;
  dog.GetDamaged(500.0f);
  ASSERT_TRUE(dog.Death());
  // The offer does not come up at the moment of death, so time has to pass before the panel is
  // looked for.
  t.seconds(2.1f);
  ASSERT_TRUE(Shown("ReviveCoinPanel")) << "without a video the coin offer shows";
  ASSERT_TRUE(ui.click("ReviveCoinBtn"));
  // A revive and a refusal are opposites in each of these checks: either the dog lives and both
  // panels are gone, or it stays dead with the notice open and the coin offer still there.
  EXPECT_EQ(dog.Death(), !c.revived);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), c.coinsAfter);
  EXPECT_EQ(TextOf("CoinText"), std::to_string(c.coinsAfter));
  EXPECT_EQ(Shown("NoEnoughCoinPanel"), !c.revived);
  EXPECT_EQ(Shown("ReviveCoinPanel"), !c.revived);
  if (c.revived) {
    EXPECT_GT(dog.Health(), 0.0f) << "a revive never leaves the dog alive without health";
    EXPECT_TRUE(Input::touchControlsShown()) << "the controls come back with the dog";
  } else {
    // Closing the notice must lead back to the offer, not out of it, since the dog is still dead.
    ASSERT_TRUE(ui.click("NoEnoughCoinCloseBtn"));
    EXPECT_TRUE(Shown("ReviveCoinPanel"));
    EXPECT_FALSE(Input::touchControlsShown()) << "the revive offer still covers the screen";
  }
}

// The price is 60 coins: 59 is one short and stays untouched, 60 is just enough and leaves 0, and
// 200 leaves 140.
INSTANTIATE_TEST_SUITE_P(Table, ReviveByCoins,
                         ::testing::Values(ReviveCase{59, false, 59}, ReviveCase{60, true, 0},
                                           ReviveCase{200, true, 140}));

struct PauseCase {
  bool interstitialAtPause;
};

class PauseThenHome : public HudScreenFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseThenHome, OneInterstitialOnTheWayHomeWhicheverPointShowsIt) {
  MobileAdsManager& ads = rig.manager();
  // Whether an interstitial is ready before the pause is the one difference between the two cases;
  // the pause either shows it or falls back to the banner.
  if (GetParam().interstitialAtPause) rig.loadInterstitial();
  ExploreUI& hud = EnterMap();
  ASSERT_TRUE(ui.click("PauseButton"));
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(hud.isShowPauseAds, GetParam().interstitialAtPause);
  if (GetParam().interstitialAtPause) {
    EXPECT_EQ(ads.interstitialShowCount, 1);
    Interstitial().close();
    t.frames(1);
    // Another would be ready by the time the player goes home.
    ads.lastInterstitialShowTime = -120.0f;
  } else {
    EXPECT_EQ(ads.interstitialShowCount, 0);
    EXPECT_EQ(ads.currentBanner, 2) << "the pause screen shows the bottom banner instead";
  }
  // Loaded in both cases, so going home could show an ad each time. Only the case that saw none at
  // the pause may do so, which makes the total 1 either way.
  rig.loadInterstitial();
  ASSERT_TRUE(ui.click("HomeBtn"));
  EXPECT_EQ(ads.currentBanner, 0);
  if (!GetParam().interstitialAtPause) {
    EXPECT_EQ(ads.interstitialShowCount, 1) << "the way home shows the interstitial the pause did not";
    Interstitial().close();
  }
  t.frames(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
  EXPECT_EQ(ads.interstitialShowCount, 1);
  // The pause set the scale to 0; leaving has to restore it, or the next scene would stand still.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, PauseThenHome, ::testing::Values(PauseCase{true}, PauseCase{false}));

TEST_F(OutdoorHudScreens, WithoutAnAdManagerHomeAndRestartStillLeave) {
  // The manager is destroyed before the map is entered, so the HUD has to do without it from the
  // start. Restart and Home are then both tried, since neither may wait for an ad to close.
  Object::Destroy(&rig.manager().gameObject());
  t.frames(1);
  EnterMap();
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("RestartBtn"));
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "TestPark");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("PausePanel")) << "the map starts again";
  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ui.click("HomeBtn"));
  t.frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "GameScene");
}

TEST_F(OutdoorHudScreens, EscapeClosesTheTopmostPanelElsePausesAndResumes) {
  rig.loadRewarded();
  EnterMap();
  ASSERT_TRUE(Input::touchControlsShown());
  TapEscape();
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Input::touchControlsShown()) << "the engine would draw them over the pause screen";
  TapEscape();
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Input::touchControlsShown());

  // With the video panel open, one Escape may close that panel but must not go on to open the
  // pause screen as well.
  ExploreUI::main->ShowVideoPanel();
  TapEscape();
  EXPECT_FALSE(Shown("VideoPanel"));
  EXPECT_FALSE(Shown("PausePanel")) << "one panel per press";

  ASSERT_TRUE(ui.click("PetCareHUD"));
  ASSERT_TRUE(PetCareManager::Instance->carePanelOpen);
  TapEscape();
  EXPECT_FALSE(PetCareManager::Instance->carePanelOpen);
  EXPECT_FALSE(Shown("PausePanel")) << "the press that closed the care drawer does not also pause";
}

TEST_F(OutdoorHudScreens, APressOutsideAPanelClosesIt) {
  EnterMap();
  ExploreUI::main->ShowVideoPanel();
  ASSERT_TRUE(ClickOutside("Backdrop"));
  EXPECT_FALSE(Shown("VideoPanel"));

  ASSERT_TRUE(ui.click("PauseButton"));
  ASSERT_TRUE(ClickOutside("Backdrop"));
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_EQ(Time::timeScale(), 1.0f) << "outside the pause screen is Resume";

  ASSERT_TRUE(ui.click("PetCareHUD"));
  // The care drawer has its own dimmed area, so the press goes to DimOverlay here and not to the
  // Backdrop used by the other panels.
  ASSERT_TRUE(ClickOutside("DimOverlay"));
  EXPECT_FALSE(PetCareManager::Instance->carePanelOpen);
}

TEST_F(OutdoorHudScreens, TheFirstVideoRequestHidesTheHintForTheRestOfTheRun) {
  EnterMap();
  // The waits of about a second give the HUD time to notice whether a video is ready before the
  // buttons are checked.
  t.seconds(1.1f);
  EXPECT_FALSE(Shown("AddCoinButton")) << "no video is ready";
  EXPECT_FALSE(Shown("AdsButton"));
  rig.loadRewarded();
  t.seconds(1.0f);
  EXPECT_TRUE(Shown("AddCoinButton"));
  EXPECT_TRUE(Shown("GiftObj"));
  EXPECT_TRUE(Shown("AdsButton"));

  const int coins = PlayerPrefsKey::GetGameCoins();
  ASSERT_TRUE(ui.click("AddCoinButton"));
  ASSERT_TRUE(ui.click("VideoWatchBtn"));
  // The hint goes as soon as a video is asked for, before any reward has been reported.
  EXPECT_FALSE(Shown("AdsButton"));
  EXPECT_FALSE(PlayerPrefsKey::isFirstShowRewardAds);
  Rewarded().reward();
  Rewarded().close();
  t.frames(1);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins + ExploreUI::kVideoCoins);
  EXPECT_EQ(TextOf("CoinText"), std::to_string(coins + ExploreUI::kVideoCoins));

  // With a second video ready the coin button returns, which shows that the hint stays away
  // because of the flag and not for want of a video.
  rig.loadRewarded();
  t.seconds(1.0f);
  EXPECT_TRUE(Shown("AddCoinButton"));
  EXPECT_FALSE(Shown("AdsButton")) << "the hint stays away after the first request";
}

// One way a video can end. The two flags say on which side of the close the reward is reported;
// with both false it is never reported, and the notice is expected.
struct VideoEnding {
  const char* name;
  bool rewardBeforeClose;
  bool rewardAfterClose;
  int coinsPaid;
  bool noticeShown;
};

class VideoEndings : public HudScreenFixture, public ::testing::WithParamInterface<VideoEnding> {};

TEST_P(VideoEndings, AVideoClosedBeforeItsRewardSaysTheRewardNeedsTheWholeVideo) {
  const VideoEnding c = GetParam();
  rig.loadRewarded();
  EnterMap();
  const int coins = PlayerPrefsKey::GetGameCoins();
  ExploreUI::main->ShowVideoPanel();
  ASSERT_TRUE(ui.click("VideoWatchBtn"));
  if (c.rewardBeforeClose) Rewarded().reward();
  Rewarded().close();
  // Two frames separate the close from a late reward, which must still pay. A close on its own
  // therefore cannot count as refused at once, and the further 0.6 seconds leave room for the
  // notice to appear when no reward comes.
  t.frames(2);
  if (c.rewardAfterClose) Rewarded().reward();
  t.seconds(0.6f);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, c.coinsPaid);
  EXPECT_EQ(Shown("RewardNoticeTips"), c.noticeShown);
  t.seconds(RewardedVideo::kNoticeSeconds);
  EXPECT_FALSE(Shown("RewardNoticeTips")) << "the notice is short";
}

// The last argument turns each row's name into the test's name. GoogleTest needs such names to be
// unique and made of letters, digits or underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, VideoEndings,
                         ::testing::Values(VideoEnding{"ClosedEarly", false, false, 0, true},
                                           VideoEnding{"Watched", true, false, 50, false},
                                           VideoEnding{"RewardReportedJustAfterTheClose", false, true, 50,
                                                       false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace dogsim::test
