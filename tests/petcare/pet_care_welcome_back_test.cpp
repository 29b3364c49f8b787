#include <memory>

#include "pet_care_screen_fixture.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/storage/player_prefs.h"

namespace dogsim::test {
namespace {

using PetCareWelcomeBack = PetCareScreenFixture;

/// The home screen plays only a dog the player owns (or tries).
void OwnDog(int dog) { PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dog), 1); }

TEST_F(PetCareWelcomeBack, ALongAbsenceWithLowStatsShowsTheDialogHalfASecondLater) {
  StoreSavedAgo(80, 80, 80, 40 * 60.0);
  PetCareManager& care = EnterHome();
  EXPECT_FALSE(care.IsWelcomeBackVisible());
  t.seconds(0.5f);
  EXPECT_TRUE(care.IsWelcomeBackVisible());
  EXPECT_EQ(TextOf("OfflineText"), "Away for 40m");
  EXPECT_EQ(TextOf("TitleText"), "Welcome back!");
  EXPECT_EQ(TextOf("WBHungerValue"), "10");
  EXPECT_EQ(TextOf("WBSleepValue"), "20");
  EXPECT_EQ(TextOf("WBHappyValue"), "39");
  EXPECT_NEAR(PanelLookup::FindChild<Slider>(Find("WBSleepSlider"), "WBSleepSlider")->value(), 0.2f, 1e-4f);
  EXPECT_TRUE(Shown("WBAdBtn"));
}

TEST(PetCareWelcomeBackTable, OnlyHalfAnHourAwayWithAStatBelowFiftyShowsTheDialog) {
  struct Case {
    int stat;
    double minutesAway;
    bool shown;
  };
  for (const Case& c :
       {Case{100, 20, false}, Case{60, 29.9, false}, Case{20, 0.9, false}, Case{100, 30, true}}) {
    TestEngine t;
    registerContent(t.engine());
    StoreSavedAgo(c.stat, c.stat, c.stat, c.minutesAway * 60.0);
    t.engine().scenes().loadScene("GameScene");
    t.frames(2);
    t.seconds(1.0f);
    EXPECT_EQ(PetCareManager::Instance->IsWelcomeBackVisible(), c.shown) << c.minutesAway;
  }
}

TEST_F(PetCareWelcomeBack, HoursAndMinutesAway) {
  StoreSavedAgo(60, 60, 60, 135 * 60.0);
  EnterHome();
  t.seconds(0.5f);
  EXPECT_EQ(TextOf("OfflineText"), "Away for 2h 15m");
}

TEST_F(PetCareWelcomeBack, TheFreeButtonGivesASnackAndCloses) {
  StoreSavedAgo(60, 60, 60, 31 * 60.0);
  PetCareManager& care = EnterHome();
  t.seconds(0.5f);
  ASSERT_TRUE(ui.click("WBFreeBtn"));
  EXPECT_EQ(care.hunger, 20.0f);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 20);
  EXPECT_FALSE(care.IsWelcomeBackVisible());
}

TEST_F(PetCareWelcomeBack, TheAdButtonRefillsToEightyOnlyWhenTheVideoCompletes) {
  StoreSavedAgo(20, 90, 90, 60 * 60.0);
  PetCareManager& care = EnterHome();
  t.seconds(0.5f);
  ASSERT_TRUE(ui.click("WBAdBtn"));
  Rewarded().close();
  t.frames(1);
  rig.loadRewarded();
  EXPECT_TRUE(care.IsWelcomeBackVisible()) << "closed early: the dialog stays";
  EXPECT_EQ(care.hunger, 10.0f);

  ASSERT_TRUE(ui.click("WBAdBtn"));
  WatchToTheEnd();
  EXPECT_FALSE(care.IsWelcomeBackVisible());
  EXPECT_EQ(care.hunger, 80.0f);
  EXPECT_EQ(care.sleep, 80.0f);
  EXPECT_EQ(care.happiness, 80.0f);
}

TEST_F(PetCareWelcomeBack, WithNoVideoReadyOnlyTheFreeOfferShows) {
  rig.manager().ShowRewardedAd(nullptr, nullptr);
  Rewarded().close();
  t.frames(1);
  StoreSavedAgo(60, 60, 60, 31 * 60.0);
  EnterHome();
  t.seconds(0.5f);
  EXPECT_FALSE(Shown("WBAdBtn"));
  EXPECT_TRUE(Shown("WBFreeBtn"));
  ASSERT_TRUE(ui.click("WBCloseBtn"));
  EXPECT_FALSE(Shown("PetCareWelcomeBack"));
  EXPECT_EQ(PetCareManager::Instance->hunger, 10.0f) << "closing pays nothing";
}

TEST_F(PetCareWelcomeBack, TheDialogShowsThePortraitOfTheCurrentDog) {
  auto portrait = std::make_shared<Sprite>();
  portrait->name = "OutDoor/Player2";
  t.engine().resources().add<Sprite>("OutDoor/Player2", portrait);
  OwnDog(2);
  PlayerPrefsKey::PlayerChange(2);
  StoreSavedAgo(60, 60, 60, 31 * 60.0);
  EnterHome();
  t.seconds(0.5f);
  EXPECT_EQ(Find("DogIcon")->getComponent<Image>()->sprite(), portrait);
}

TEST_F(PetCareWelcomeBack, WithoutAPortraitTheTemplatePictureStays) {
  // Every roster dog has a portrait; this build of the store lost dog 2's.
  t.engine().resources().add<Sprite>("OutDoor/Player2", nullptr);
  OwnDog(2);
  PlayerPrefsKey::PlayerChange(2);
  StoreSavedAgo(60, 60, 60, 31 * 60.0);
  EnterHome();
  const auto before = Find("DogIcon")->getComponent<Image>()->sprite();
  t.seconds(0.5f);
  EXPECT_TRUE(PetCareManager::Instance->IsWelcomeBackVisible());
  EXPECT_NE(before, nullptr);
  EXPECT_EQ(Find("DogIcon")->getComponent<Image>()->sprite(), before);
}

TEST_F(PetCareWelcomeBack, ADogOutsideTheRosterShowsTheFirstDogsPortrait) {
  PlayerPrefsKey::PlayerChange(7);
  StoreSavedAgo(60, 60, 60, 31 * 60.0);
  EnterHome();
  t.seconds(0.5f);
  EXPECT_EQ(Find("DogIcon")->getComponent<Image>()->sprite(),
            Resources::LoadAsset<Sprite>("OutDoor/Player0"));
}

}  // namespace
}  // namespace dogsim::test
