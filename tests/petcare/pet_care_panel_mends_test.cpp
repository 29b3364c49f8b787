#include <memory>
#include <string>

#include "core/player_prefs_key.h"
#include "pet_care_screen_fixture.h"
#include "petcare/rewarded_video.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "screens/explore_ui.h"

namespace dogsim::test {
namespace {

void SetCoins(int coins) { PlayerPrefsKey::AddGameCoins(coins - PlayerPrefsKey::GetGameCoins(), "", ""); }

/// The care controls on the small outdoor map, whose HUD shows the balance too.
class CarePanelMends : public PetCareScreenFixture {
 protected:
  PetCareManager& OpenDrawer() {
    PetCareManager& care = Enter("TestPark");
    EXPECT_TRUE(ui.click("PetCareHUD"));
    return care;
  }
  /// Shows and closes the loaded video, so that none is ready.
  void SpendTheVideo() {
    rig.manager().ShowRewardedAd(nullptr, nullptr);
    Rewarded().close();
    t.frames(1);
  }
  static std::string HudCoins() {
    Text* label = ExploreUI::main->coinText.get();
    return label != nullptr ? label->text() : "<no label>";
  }
};

struct ButtonCase {
  const char* name;
  int coins;
  float hunger;
  bool cooldownRunning;
  bool videoReady;
  bool freePressable;
  const char* freeText;
  bool premiumPressable;
  const char* premiumNote;
};

class CareButtons : public CarePanelMends, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CareButtons, AButtonIsPressableWhenAPressDoesSomethingAndSaysWhyWhenNot) {
  const ButtonCase c = GetParam();
  SetCoins(c.coins);
  PetCareManager& care = Enter("TestPark");
  if (!c.videoReady) SpendTheVideo();
  care.hunger = c.hunger;
  if (c.cooldownRunning) care.SetCooldown("Feed", PetCareManager::FEED_COOLDOWN_SEC);
  ASSERT_TRUE(ui.click("PetCareHUD"));
  EXPECT_EQ(Pressable("FreeFeedBtn"), c.freePressable);
  EXPECT_EQ(TextOf("FreeFeedCooldown"), c.freeText);
  EXPECT_EQ(Pressable("PremiumFeedBtn"), c.premiumPressable);
  EXPECT_EQ(TextOf("PremiumFeedNote"), c.premiumNote);
  EXPECT_EQ(TextOf("CareCoinText"), std::to_string(c.coins)) << "the balance the coin buttons spend from";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CareButtons,
    ::testing::Values(
        ButtonCase{"Ready", 200, 50, false, true, true, "Ready", true, ""},
        ButtonCase{"CooldownWithVideo", 200, 50, true, true, true, "5:00", true, ""},
        ButtonCase{"CooldownWithoutVideo", 200, 50, true, false, false, "5:00", true, ""},
        ButtonCase{"ShortWithVideo", 39, 50, false, true, true, "Ready", true, "Not enough coins"},
        ButtonCase{"ShortWithoutVideo", 39, 50, false, false, true, "Ready", false, "Not enough coins"},
        ButtonCase{"Full", 200, 96, true, true, false, "Full", false, "Full"}),
    [](const auto& row) { return std::string(row.param.name); });

struct CoinLabelCase {
  const char* name;
  int coins;
  bool watchesVideo;
  int coinsAfter;
  float hungerAfter;
};

class CoinLabels : public CarePanelMends, public ::testing::WithParamInterface<CoinLabelCase> {};

TEST_P(CoinLabels, EveryCoinLabelShowsTheBalanceAfterACoinButton) {
  const CoinLabelCase c = GetParam();
  SetCoins(c.coins);
  PetCareManager& care = OpenDrawer();
  care.hunger = 50.0f;
  ASSERT_TRUE(ui.click("PremiumFeedBtn"));
  if (c.watchesVideo) WatchToTheEnd();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), c.coinsAfter);
  EXPECT_EQ(HudCoins(), std::to_string(c.coinsAfter));
  EXPECT_EQ(TextOf("CareCoinText"), std::to_string(c.coinsAfter));
  EXPECT_FLOAT_EQ(care.hunger, c.hungerAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, CoinLabels,
                         ::testing::Values(CoinLabelCase{"Bought", 40, false, 0, 100.0f},
                                           CoinLabelCase{"CoinsForAVideo", 39, true, 89, 50.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CarePanelMends, APressDuringTheCooldownSkipsItAfterTheVideoWithoutFeeding) {
  PetCareManager& care = OpenDrawer();
  care.hunger = 50.0f;
  care.SetCooldown("Feed", PetCareManager::FEED_COOLDOWN_SEC);
  ASSERT_TRUE(ui.click("FreeFeedBtn"));
  WatchToTheEnd();
  EXPECT_TRUE(care.IsFeedReady());
  EXPECT_FLOAT_EQ(care.hunger, 50.0f);
  EXPECT_EQ(TextOf("FreeFeedCooldown"), "Ready");
}

TEST_F(CarePanelMends, AVideoClosedEarlySaysTheRewardNeedsTheWholeVideo) {
  SetCoins(39);
  OpenDrawer();
  ASSERT_TRUE(ui.click("PremiumFeedBtn"));
  Rewarded().close();
  t.seconds(0.6f);
  EXPECT_TRUE(Shown("RewardNoticeTips"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 39);
  t.seconds(RewardedVideo::kNoticeSeconds);
  EXPECT_FALSE(Shown("RewardNoticeTips"));
}

TEST_F(CarePanelMends, TheHomePanelClosesOnEscapeAndOnAPressOutside) {
  auto& keys = t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  PetCareManager& care = EnterHome();
  ASSERT_TRUE(ui.click("PetCareHUD"));
  keys.tapKey(KeyCode::Escape);
  t.frames(1);
  EXPECT_FALSE(care.carePanelOpen);
  EXPECT_FALSE(Shown("PetCarePanel"));

  ASSERT_TRUE(ui.click("PetCareHUD"));
  GameObject* overlay = Find("Overlay");
  ASSERT_NE(overlay, nullptr);
  const Rect area = RectTransform::of(*overlay).screenRect();
  EXPECT_EQ(ui.clickAt({area.x + 20.0f, area.y + area.height * 0.5f}), overlay);
  EXPECT_FALSE(care.carePanelOpen);
}

}  // namespace
}  // namespace dogsim::test
