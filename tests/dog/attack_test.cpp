/*
 * Checks how hard the dog's bite hits, how far it reaches and how the carry action takes and drops
 * a prop. The tests store values and unlock rewards before the fixture spawns the dog, then
 * question the bite component directly. Fixed damage is compared with exact products, random
 * damage is checked by replaying a seed, and carrying needs physics steps first so that the bite
 * can find its prop.
 */
#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "dog/corn_controller.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_dog.h"
#include "support/vector_expect.h"

namespace dogsim::test {
namespace {

class DogBite : public DogFixture {};

struct DamageCase {
  const char* name;
  int sleep;
  bool atkBoost;
  bool crit;
  float expected;
};

class BiteDamage : public DogBite, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BiteDamage, StrengthTimesCareTimesTheRewards) {
  const DamageCase c = GetParam();
  PlayerPrefsKey::SleepValue(c.sleep);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  if (c.atkBoost) Unlock("AtkBoost20");
  SpawnDog();
  EXPECT_FLOAT_EQ(dog.bite->DamageAmount(), c.expected);
}

// Damage is 10, times 0.7 when sleep is low, times 1.2 with the boost: 10 * 0.7 * 1.2 = 8.4. Sleep
// 29 and 30 sit on either side of the limit, so 30 already gives full strength.
INSTANTIATE_TEST_SUITE_P(Table, BiteDamage,
                         ::testing::Values(DamageCase{"Plain", 80, false, false, 10.0f},
                                           DamageCase{"Sleepy", 29, false, false, 7.0f},
                                           DamageCase{"RestedEnough", 30, false, false, 10.0f},
                                           DamageCase{"Boosted", 80, true, false, 12.0f},
                                           DamageCase{"SleepyBoosted", 20, true, false, 8.4f}),
                         [](const ::testing::TestParamInfo<DamageCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(DogBite, CriticalStrikesDoubleAboutOneBiteInFiveFromTheSeededRandom) {
  Unlock("CritChance");
  Unlock("AtkBoost20");
  PlayerPrefsKey::SleepValue(20);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  SpawnDog();
  Random::initState(7);
  std::vector<float> expected;
  expected.reserve(200);
  // A draw below 0.2 doubles the sleepy, boosted 8.4 to 16.8. The replay below matches only if
  // every bite draws exactly one number.
  for (int i = 0; i < 200; ++i) expected.push_back(Random::value() < 0.2f ? 16.8f : 8.4f);
  Random::initState(7);
  int crits = 0;
  for (int i = 0; i < 200; ++i) {
    const float amount = dog.bite->DamageAmount();
    EXPECT_FLOAT_EQ(amount, expected[static_cast<std::size_t>(i)]);
    crits += amount > 10.0f ? 1 : 0;
  }
  // A fifth of 200 bites is 40, so these bounds allow 20 either way.
  EXPECT_GT(crits, 20);
  EXPECT_LT(crits, 60);
}

TEST_F(DogBite, WithoutCritChanceNoRandomNumberIsDrawn) {
  SpawnDog();
  Random::initState(3);
  const float first = Random::value();
  // Seeding again rewinds the sequence: a draw inside the damage call would leave its second value
  // here, not its first.
  Random::initState(3);
  dog.bite->DamageAmount();
  EXPECT_EQ(Random::value(), first);
}

TEST_F(DogBite, AttackRangeMakesTheReachThirtyPercentLarger) {
  Unlock("AtkRange30");
  SpawnDog();
  EXPECT_TRUE(near(dog.bite->transform().localScale(), {1.3f, 1.3f, 1.3f}));
}

TEST_F(DogBite, APropWithinReachIsCarriedAndDroppedAgain) {
  SpawnDog();
  GameObject* ball = GameObject::create("Ball");
  ball->transform().setPosition({0.0f, 0.8f, 0.8f});
  ball->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
  auto* body = ball->addComponent<Rigidbody>();
  // Without gravity the ball hangs in front of the dog during the steps that let the bite find it.
  body->setUseGravity(false);
  auto* prop = ball->addComponent<CornController>();
  Steps(2);
  ASSERT_EQ(dog.bite->corn.get(), prop);
  dog.bite->SetLickAction();
  EXPECT_TRUE(dog.bite->isHornOn);
  EXPECT_TRUE(ball->transform().isChildOf(dog.bite->transform()));
  EXPECT_TRUE(body->isKinematic());
  dog.bite->SetLickAction();
  EXPECT_FALSE(dog.bite->isHornOn);
  EXPECT_EQ(dog.bite->corn.get(), nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(ball->transform().parent(), nullptr);
}

TEST_F(DogBite, TheCarryButtonWithNothingInReachChangesNothing) {
  SpawnDog();
  dog.bite->SetLickAction();
  EXPECT_FALSE(dog.bite->isHornOn);
}

}  // namespace
}  // namespace dogsim::test
