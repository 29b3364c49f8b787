#include "screens/explore_ui.h"

#include <gtest/gtest.h>

#include "content/hud/explore_hud.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/particle_system.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/level_reward_manager.h"
#include "support/ad_services_rig.h"
#include "support/test_dog.h"
#include "support/ui_driver.h"
#include "support/vector_expect.h"

namespace dogsim::test {
namespace {

class OutdoorHud : public DogFixture {
 protected:
  ExploreUI& SpawnHud() {
    registerExploreHud(t.engine().resources());
    GameObject* root = Resources::Instantiate(Resources::Load("OutDoor/UI"));
    Steps(1);
    return *root->getComponent<ExploreUI>();
  }
  static std::string LabelText(std::string_view name) {
    return UiDriver::findActive(name)->getComponent<Text>()->text();
  }
};

struct CoinCase {
  int value;
  bool boost;
  int paid;
};

class CoinPayments : public OutdoorHud, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinPayments, CoinBoostPaysHalfAsMuchAgainRoundedToEven) {
  const CoinCase c = GetParam();
  if (c.boost) Unlock("CoinBoost50");
  ExploreUI& hud = SpawnHud();
  const int before = PlayerPrefsKey::GetGameCoins();
  hud.AddCoins(c.value, "Gameplay", "Reward");
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - before, c.paid);
  EXPECT_EQ(LabelText("CoinText"), std::to_string(before + c.paid));
}

INSTANTIATE_TEST_SUITE_P(Table, CoinPayments,
                         ::testing::Values(CoinCase{5, true, 8}, CoinCase{3, true, 4}, CoinCase{5, false, 5},
                                           CoinCase{3, false, 3}, CoinCase{10, true, 15}));

TEST_F(OutdoorHud, TheBarsAndTheLevelShowTheDogsStats) {
  PlayerPrefsKey::PlayerLevel(3);
  PlayerPrefsKey::PlayerCurrentExp(75.0f);
  ExploreUI& hud = SpawnHud();
  SpawnDog();
  EXPECT_EQ(LabelText("PlayerLevel"), "3");
  EXPECT_FLOAT_EQ(hud.LevelExpSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(hud.healthSlider->value(), 1.0f);
  EXPECT_TRUE(t.log().contains("-------------LevelExp-------------75/300   fillAmount = 0.25"));
  dog.stats->GetDamaged(26.0f);
  EXPECT_FLOAT_EQ(hud.healthSlider->value(), 104.0f / 130.0f);
}

TEST_F(OutdoorHud, TheMapEntryIsReportedWithTheLiveDogsLevel) {
  AdServicesRig services(t);
  services.initialize();
  PlayerPrefsKey::PlayerLevel(7);
  SpawnDog();
  dog.stats->CurrentLevel = 9;
  std::vector<std::string> entered;
  GameEvents::OnSceneEntered.add([&entered](const std::string& scene) { entered.push_back(scene); });
  SpawnHud();
  EXPECT_EQ(entered, std::vector<std::string>{SceneManager::activeSceneName()});
  bool reported = false;
  for (const auto& event : services.analytics().events()) {
    if (event.kind == AnalyticsEvent::Kind::Progression && event.score == 9) reported = true;
  }
  EXPECT_TRUE(reported) << "the live dog's level, not the stored 7";
}

TEST_F(OutdoorHud, ItMakesTheLevelRewardManagerWhenThereIsNone) {
  SpawnHud();
  ASSERT_NE(LevelRewardManager::Instance.get(), nullptr);
  EXPECT_EQ(LevelRewardManager::Instance->gameObject().name(), "LevelRewardManager");
}

TEST_F(OutdoorHud, WithoutAVideoTheVideoReviveIsFree) {
  ExploreUI& hud = SpawnHud();
  SpawnDog();
  dog.stats->GetDamaged(500.0f);
  hud.ShowReviveVideo();
  EXPECT_FALSE(dog.stats->Death());
}

struct PickupCase {
  int happiness;
  int coinsPaid;
  float expGained;
};

class PickupRewards : public OutdoorHud, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupRewards, APickupPaysCoinsByTheCareMultiplierNotTheCoinBoostAndExperienceToTheDog) {
  const PickupCase c = GetParam();
  Unlock("CoinBoost50");
  PlayerPrefsKey::HappyValue(c.happiness);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  ExploreUI& hud = SpawnHud();
  SpawnDog({3.0f, 0.0f, 4.0f});
  const int coins = PlayerPrefsKey::GetGameCoins();
  const float exp = dog.stats->CurrentExp;
  hud.ShowCoinParticle(5, 50, "Destroy Car");
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, c.coinsPaid);
  EXPECT_EQ(LabelText("CoinText"), std::to_string(coins + c.coinsPaid));
  EXPECT_FLOAT_EQ(dog.stats->CurrentExp - exp, c.expGained) << "the dog's own rule halves it when unhappy";
}

INSTANTIATE_TEST_SUITE_P(ByHappiness, PickupRewards,
                         ::testing::Values(PickupCase{80, 5, 50.0f}, PickupCase{20, 5, 25.0f},
                                           PickupCase{5, 2, 25.0f}));

TEST_F(OutdoorHud, ThePickupNoticeShowsTheBurstAtTheDogForTwoSecondsAndTheCaptionOneMore) {
  ExploreUI& hud = SpawnHud();
  SpawnDog({3.0f, 0.0f, 4.0f});
  hud.ShowCoinParticle(5, 50, "Destroy Car");
  ASSERT_TRUE(hud.coinParticle);
  EXPECT_TRUE(hud.coinParticle->gameObject().activeInHierarchy());
  EXPECT_TRUE(near(hud.coinParticle->transform().position(), {3.0f, 1.0f, 4.0f}, 0.05f));
  EXPECT_EQ(LabelText("TaskLbl"), "Destroy Car");
  EXPECT_EQ(LabelText("TaskExpLbl"), "+50Exp");
  Seconds(1.9f);
  EXPECT_TRUE(hud.coinParticle->gameObject().activeInHierarchy());
  Seconds(0.2f);
  EXPECT_FALSE(hud.coinParticle->gameObject().activeInHierarchy());
  EXPECT_NE(UiDriver::findActive("TaskLbl"), nullptr);
  Seconds(1.0f);
  EXPECT_EQ(UiDriver::findActive("TaskLbl"), nullptr);
}

TEST_F(OutdoorHud, ASecondPickupKeepsTheNoticeUpForItsOwnFullTime) {
  ExploreUI& hud = SpawnHud();
  SpawnDog();
  hud.ShowCoinParticle(5, 0, "Destroy Car");
  Seconds(2.5f);
  hud.ShowCoinParticle(5, 0, "Bone");
  Seconds(1.0f);
  EXPECT_TRUE(hud.coinParticle->gameObject().activeInHierarchy())
      << "the first pickup's timer no longer runs";
  EXPECT_EQ(LabelText("TaskLbl"), "Bone");
  Seconds(2.1f);
  EXPECT_EQ(UiDriver::findActive("TaskLbl"), nullptr);
}

}  // namespace
}  // namespace dogsim::test
