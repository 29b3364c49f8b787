/*
 * Drives the quest reward panel through the outdoor HUD and checks what a claim pays in coins and
 * experience. A test opens the panel with amounts, clicks a button or calls the handler behind it,
 * then compares the stored balances with the ones Open noted. The ad rig plays the rewarded video,
 * so the test decides whether one is ready and whether it reports a reward before it closes.
 * Completion is watched twice, as a game event and as an analytics id.
 */
#include "quests/quest_reward_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "platform/engine/event_subscriptions.h"
#include "platform/ui/text.h"
#include "screens/panel_lookup.h"
#include "support/ad_services_rig.h"
#include "support/outdoor_dog_rig.h"

namespace dogsim::test {
namespace {

class QuestRewardPopupTest : public ::testing::Test {
 protected:
  QuestRewardPopupTest() {
    world.SpawnDog({0.0f, 0.0f, 0.0f});
    subscriptions.add(GameEvents::OnQuestCompleted, [this] { ++questsCompleted; });
  }

  // The balances are read after the panel is shown, so CoinsPaid and ExpPaid measure only what a
  // claim adds. Calling it again in one test moves that baseline.
  void Open(int coins, int exp) {
    world.hud->ShowQuestReward(coins, exp);
    world.Steps(1);
    coinsBefore = PlayerPrefsKey::GetGameCoins();
    expBefore = PlayerPrefsKey::PlayerCurrentExp();
  }
  QuestRewardPopup* Popup() const { return world.hud->questRewardPopup.get(); }
  // A child that does not exist and one that is inactive both give "(hidden)", so a test cannot
  // tell the two apart by this text.
  std::string Line(std::string_view name) const {
    Text* text = PanelLookup::FindChild<Text>(&Popup()->gameObject(), name);
    return text != nullptr && text->gameObject().activeInHierarchy() ? text->text() : "(hidden)";
  }
  int CoinsPaid() const { return PlayerPrefsKey::GetGameCoins() - coinsBefore; }
  float ExpPaid() const { return PlayerPrefsKey::PlayerCurrentExp() - expBefore; }
  // Drops ids from other parts of the game, so a test can compare the whole list exactly and also
  // catch a quest event sent twice.
  std::vector<std::string> QuestEvents() {
    std::vector<std::string> ids = ads.analytics().designIds();
    std::erase_if(ids, [](const std::string& id) { return !id.starts_with("Quest:"); });
    return ids;
  }

  // Must stay above ads, which is built from world.t; members are constructed in the order of
  // declaration.
  OutdoorDogRig world;
  AdServicesRig ads{world.t};
  EventSubscriptions subscriptions;
  int questsCompleted = 0;
  int coinsBefore = 0;
  float expBefore = 0.0f;
};

TEST_F(QuestRewardPopupTest, ShowWritesTheAmountsAndHidesAnEmptyExperienceLine) {
  Open(50, 0);
  ASSERT_NE(Popup(), nullptr) << "the HUD makes the panel from its template";
  EXPECT_TRUE(Popup()->IsOpen());
  EXPECT_EQ(Line("CoinAmountText"), "+50");
  EXPECT_EQ(Line("ExpAmountText"), "(hidden)");
  Open(30, 15);
  EXPECT_EQ(Line("CoinAmountText"), "+30") << "a second show replaces the amounts";
  EXPECT_EQ(Line("ExpAmountText"), "+15 Exp");
  EXPECT_EQ(Popup()->pendingCoins, 30);
}

TEST_F(QuestRewardPopupTest, ClaimPaysOnceAndASecondPressFindsNothingToPay) {
  Open(50, 20);
  EXPECT_FALSE(UiDriver::findActive("ClaimDoubleBtn")) << "no video is ready";
  ASSERT_TRUE(world.Click("ClaimBtn"));
  world.Steps(1);
  EXPECT_EQ(CoinsPaid(), 50);
  EXPECT_FLOAT_EQ(ExpPaid(), 20.0f);
  EXPECT_FALSE(Popup()->IsOpen());
  EXPECT_FALSE(world.Click("ClaimBtn"));
  // The closed panel no longer offers its button, so the handler is called directly. A second
  // payment would show as 100 coins.
  Popup()->OnClaimNormal();
  EXPECT_EQ(CoinsPaid(), 50);
  EXPECT_EQ(questsCompleted, 1);
  EXPECT_EQ(QuestEvents(), std::vector<std::string>{"Quest:Complete"});
}

TEST_F(QuestRewardPopupTest, ClaimDoubleWithoutAReadyVideoPaysTheSingleAmounts) {
  Open(40, 10);
  Popup()->OnClaimDouble();
  EXPECT_EQ(CoinsPaid(), 40);
  EXPECT_EQ(QuestEvents(), std::vector<std::string>{"Quest:Complete"});
}

TEST_F(QuestRewardPopupTest, AWatchedVideoPaysTwiceTheAmounts) {
  // The video is made ready before the panel opens; without one the double button is not there to
  // click.
  ads.readyAll();
  Open(40, 10);
  ASSERT_TRUE(world.Click("ClaimDoubleBtn"));
  // The reward is reported before the close, as for a video watched to its end: 2 x 40 coins and 2
  // x 10 experience.
  ads.ads().lastRewarded()->reward();
  ads.ads().lastRewarded()->close();
  world.Steps(2);
  EXPECT_EQ(CoinsPaid(), 80);
  EXPECT_FLOAT_EQ(ExpPaid(), 20.0f);
  EXPECT_FALSE(Popup()->IsOpen());
  EXPECT_EQ(questsCompleted, 1);
  EXPECT_EQ(QuestEvents(), std::vector<std::string>{"Quest:CompleteAd"});
}

TEST_F(QuestRewardPopupTest, AVideoClosedEarlyPaysNothingAndTheSingleClaimStillWorks) {
  ads.readyAll();
  Open(40, 10);
  ASSERT_TRUE(world.Click("ClaimDoubleBtn"));
  // Closing without a reward leaves the pending amounts in place, which is what lets the single
  // claim below still pay 40.
  ads.ads().lastRewarded()->close();
  world.Steps(2);
  EXPECT_EQ(CoinsPaid(), 0);
  EXPECT_TRUE(Popup()->IsOpen());
  EXPECT_EQ(Popup()->pendingCoins, 40);
  ASSERT_TRUE(world.Click("ClaimBtn"));
  EXPECT_EQ(CoinsPaid(), 40);
  EXPECT_EQ(QuestEvents(), std::vector<std::string>{"Quest:Complete"});
}

TEST_F(QuestRewardPopupTest, AVideoRewardAfterTheSingleClaimIsNotPaidAgain) {
  ads.readyAll();
  Open(40, 10);
  ASSERT_TRUE(world.Click("ClaimDoubleBtn"));
  // The single claim is made while the video is still up. Its reward then arrives with nothing
  // left to pay, so the total stays 40 and not 40 + 80.
  Popup()->OnClaimNormal();
  ads.ads().lastRewarded()->reward();
  ads.ads().lastRewarded()->close();
  world.Steps(2);
  EXPECT_EQ(CoinsPaid(), 40);
  EXPECT_EQ(questsCompleted, 1);
}

TEST_F(QuestRewardPopupTest, WithoutAPanelTheHudPaysAtOnce) {
  world.hud->questRewardPopup.reset();
  // A template that makes no panel stands for a map without one.
  world.t.engine().resources().registerTemplate(QuestRewardPopup::kTemplatePath, [](GameObject&) {});
  // Open would not do here: it reads the balance after showing the reward, and this payment
  // happens inside ShowQuestReward, so the difference would be 0.
  const int before = PlayerPrefsKey::GetGameCoins();
  world.hud->ShowQuestReward(25, 0);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, 25);
  EXPECT_EQ(questsCompleted, 0) << "paying without the panel raises no quest-completed event";
}

}  // namespace
}  // namespace dogsim::test
