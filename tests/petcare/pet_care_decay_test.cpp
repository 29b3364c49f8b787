#include <cmath>
#include <cstdint>

#include "pet_care_fixture.h"
#include "platform/engine/time.h"
#include "platform/storage/player_prefs.h"

namespace dogsim::test {
namespace {

using PetCareDecay = PetCareFixture;

constexpr float kOneFrame = 1.0f / 60.0f;

TEST_F(PetCareDecay, StatsFallInStepsOfAtLeastOneSecondOfGameTime) {
  PetCareManager& care = Spawn();
  t.seconds(0.9f);
  EXPECT_EQ(care.hunger, 80.0f);
  EXPECT_EQ(care.sleep, 80.0f);
  EXPECT_EQ(care.happiness, 80.0f);

  t.seconds(0.2f);
  EXPECT_NEAR(care.hunger, 80.0f - PetCareManager::HUNGER_DECAY_PER_SEC, 0.0333f * 2 * kOneFrame);
  EXPECT_NEAR(care.sleep, 80.0f - PetCareManager::SLEEP_DECAY_PER_SEC, 0.025f * 2 * kOneFrame);
  EXPECT_NEAR(care.happiness, 80.0f - PetCareManager::HAPPY_DECAY_PER_SEC, 0.0167f * 2 * kOneFrame);
}

TEST_F(PetCareDecay, TenMinutesOfPlayCostAboutTwentyHunger) {
  PetCareManager& care = Spawn();
  t.seconds(600.0f, 0.1f);
  EXPECT_NEAR(care.hunger, 80.0f - 0.0333f * 600.0f, 0.0333f);
  EXPECT_NEAR(care.sleep, 80.0f - 0.025f * 600.0f, 0.025f);
  EXPECT_NEAR(care.happiness, 80.0f - 0.0167f * 600.0f, 0.0167f);
}

TEST_F(PetCareDecay, NoDecayWhileTimeIsStopped) {
  PetCareManager& care = Spawn();
  Time::setTimeScale(0.0f);
  t.seconds(30.0f);
  EXPECT_EQ(care.hunger, 80.0f);
  Time::setTimeScale(1.0f);
  t.seconds(2.0f);
  EXPECT_LT(care.hunger, 80.0f);
}

TEST_F(PetCareDecay, StatsNeverFallBelowZero) {
  PetCareManager& care = Spawn();
  care.hunger = 0.01f;
  t.seconds(3.0f);
  EXPECT_EQ(care.hunger, 0.0f);
}

TEST_F(PetCareDecay, DecayReductionIsClampedAndSlowsEveryStat) {
  PetCareManager& care = Spawn();
  struct Case {
    float requested;
    float stored;
  };
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.3f, 0.3f}, Case{NAN, 0.0f}}) {
    care.SetDecayReduction(c.requested);
    EXPECT_EQ(care.decayReductionFactor, c.stored) << c.requested;
  }

  care.SetDecayReduction(0.3f);
  care.CalculateDecay(1.0f);
  EXPECT_NEAR(care.hunger, 80.0f - 0.02331f, 1e-4f);
  care.SetDecayReduction(1.5f);
  care.CalculateDecay(100.0f);
  EXPECT_NEAR(care.hunger, 80.0f - 0.02331f, 1e-4f);
}

TEST_F(PetCareDecay, MultipliersFollowTheThresholds) {
  struct Case {
    float hunger, sleep, happiness;
    float speed, attack, exp, coins;
  };
  const Case cases[] = {
      {29.9f, 80, 80, 0.7f, 1, 1, 1}, {30, 80, 80, 1, 1, 1, 1},         {80, 29.9f, 80, 1, 0.7f, 1, 1},
      {80, 30, 80, 1, 1, 1, 1},       {80, 80, 9.9f, 1, 1, 0.5f, 0.5f}, {80, 80, 10, 1, 1, 0.5f, 1},
      {80, 80, 29.9f, 1, 1, 0.5f, 1}, {80, 80, 30, 1, 1, 1, 1},
  };
  PetCareManager& care = Spawn();
  for (const Case& c : cases) {
    care.hunger = c.hunger;
    care.sleep = c.sleep;
    care.happiness = c.happiness;
    EXPECT_EQ(care.GetSpeedMultiplier(), c.speed) << c.hunger;
    EXPECT_EQ(care.GetAttackMultiplier(), c.attack) << c.sleep;
    EXPECT_EQ(care.GetExpMultiplier(), c.exp) << c.happiness;
    EXPECT_EQ(care.GetCoinMultiplier(), c.coins) << c.happiness;
  }
}

TEST_F(PetCareDecay, SceneBonusRestoreCapsAtOneHundredAndIgnoresUnknownStats) {
  PetCareManager& care = Spawn();
  care.SceneBonusRestore("happiness", 15.0f);
  EXPECT_EQ(care.happiness, 95.0f);
  care.SceneBonusRestore("happiness", 15.0f);
  EXPECT_EQ(care.happiness, 100.0f);
  care.SceneBonusRestore("hunger", 5.0f);
  care.SceneBonusRestore("sleep", 25.0f);
  EXPECT_EQ(care.hunger, 85.0f);
  EXPECT_EQ(care.sleep, 100.0f);

  care.SceneBonusRestore("Happiness", 5.0f);
  EXPECT_EQ(care.happiness, 100.0f);
  EXPECT_EQ(care.hunger, 85.0f);
  EXPECT_TRUE(t.log().containsFragment("unknown care stat for a bonus: Happiness"));
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 85) << "a bonus is stored at once, so a map change cannot lose it";
}

TEST_F(PetCareDecay, ABonusThatIsNotANumberChangesNothing) {
  PetCareManager& care = Spawn();
  care.SceneBonusRestore("hunger", NAN);
  EXPECT_EQ(care.hunger, 80.0f);
  EXPECT_TRUE(t.log().containsFragment("bonus for hunger is not a number"));
  care.SceneBonusRestore("sleep", INFINITY);
  EXPECT_EQ(care.sleep, 100.0f);
  care.SceneBonusRestore("happiness", -INFINITY);
  EXPECT_EQ(care.happiness, 0.0f);
  t.seconds(6.0f);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 79);
}

TEST(PetCareDecayTable, StoredStatsOutsideTheirRangeLoadWithinIt) {
  struct Case {
    int stored;
    float loaded;
  };
  for (const Case& c :
       {Case{5000, 100}, Case{-20, 0}, Case{INT32_MIN, 0}, Case{INT32_MAX, 100}, Case{42, 42}}) {
    TestEngine t;
    PlayerPrefs::setInt("HungerValue", c.stored);
    PlayerPrefs::setInt("SleepValue", c.stored);
    PlayerPrefs::setInt("HappyValue", c.stored);
    PetCareManager& care = AddCareManager();
    t.frames(1);
    EXPECT_EQ(care.hunger, c.loaded) << c.stored;
    EXPECT_EQ(care.sleep, c.loaded) << c.stored;
    EXPECT_EQ(care.happiness, c.loaded) << c.stored;
  }
}

TEST_F(PetCareDecay, HungerBelowTenRunsTheDamageClockUntilHungerRecovers) {
  PetCareManager& care = Spawn();
  care.hunger = 9.5f;
  t.frames(1);
  EXPECT_TRUE(care.hungerDamageTicking);
  EXPECT_NEAR(care.hungerDamageTimer, kOneFrame, 1e-5f);

  t.seconds(1.0f);
  EXPECT_TRUE(care.hungerDamageTicking);
  EXPECT_LT(care.hungerDamageTimer, 0.1f) << "one second was paid out";

  care.hunger = 10.0f;
  t.frames(1);
  EXPECT_FALSE(care.hungerDamageTicking);

  t.seconds(0.5f);
  care.hunger = 9.0f;
  t.frames(1);
  EXPECT_TRUE(care.hungerDamageTicking);
  EXPECT_NEAR(care.hungerDamageTimer, kOneFrame, 1e-5f) << "a fresh fall waits a whole second";
}

TEST_F(PetCareDecay, SavesWholeNumbersEveryFiveSecondsOfGameTime) {
  PetCareManager& care = Spawn();
  care.hunger = 79.9f;
  t.seconds(4.8f);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 80);
  EXPECT_EQ(PlayerPrefsKey::LastPlayTimestamp(), "");

  t.seconds(0.4f);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 79);
  EXPECT_EQ(PlayerPrefsKey::SleepValue(), 79);
  EXPECT_EQ(PlayerPrefsKey::HappyValue(), 79);
  EXPECT_EQ(PlayerPrefsKey::LastPlayTimestamp(), ticksToText(Now()));
}

TEST_F(PetCareDecay, SavesOnPauseAndReloadsTheWholeNumbersOnResume) {
  PetCareManager& care = Spawn();
  care.hunger = 79.9f;
  care.sleep = 55.5f;
  t.engine().notifyPause(true);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 79);
  EXPECT_EQ(PlayerPrefsKey::SleepValue(), 55);
  EXPECT_EQ(PlayerPrefsKey::LastPlayTimestamp(), ticksToText(Now()));

  t.engine().notifyPause(false);
  EXPECT_EQ(care.hunger, 79.0f);
  EXPECT_EQ(care.sleep, 55.0f);
}

TEST_F(PetCareDecay, SavesOnQuitButNotWhenDestroyed) {
  PetCareManager& care = Spawn();
  care.hunger = 42.7f;
  t.engine().quit();
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 42);

  care.hunger = 12.0f;
  Object::Destroy(&care.gameObject());
  t.frames(1);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 42);
  EXPECT_FALSE(PetCareManager::Instance);
}

TEST_F(PetCareDecay, TheFirstCareManagerStaysTheInstance) {
  PetCareManager& first = Spawn();
  GameObject* second = GameObject::create("SecondCare");
  second->addComponent<PetCareManager>();
  Ref<GameObject> secondRef = second;
  t.frames(1);
  EXPECT_EQ(PetCareManager::Instance.get(), &first);
  EXPECT_FALSE(secondRef);
}

TEST_F(PetCareDecay, ALaterDuplicateLeavesTheSavedStatsAlone) {
  PetCareManager& first = Spawn();
  first.hunger = 30.0f;
  t.seconds(6.0f);
  ASSERT_EQ(PlayerPrefsKey::HungerValue(), 29);
  GameObject::create("SecondCare")->addComponent<PetCareManager>();
  t.engine().notifyPause(true);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 29) << "a pause before the duplicate goes";
  t.engine().notifyPause(false);
  t.frames(1);
  EXPECT_EQ(PlayerPrefsKey::HungerValue(), 29) << "the duplicate never saves its own defaults";
  EXPECT_EQ(PetCareManager::Instance.get(), &first);
}

}  // namespace
}  // namespace dogsim::test
