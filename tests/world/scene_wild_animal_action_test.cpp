/*
 * Drives the wild animals through their public calls and fields in a stepped engine and checks
 * what follows from bites, deaths, pursuit, flight and leaving the camera's view. A test spawns an
 * animal from its template, overrides the fields it depends on, then either calls getDamaged or
 * Target directly or sets a state and lets steps pass. Results are read back from the animal, the
 * dog and the shared coin store, and from counters hooked to the game events and the message
 * system. Those counters have to be attached before the action they count. Timing matters
 * throughout, because an animal that was just hit ignores further hits for a while.
 */
#include "world/scene_wild_animal_action.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/dogs/dog_joints.h"
#include "core/game_events.h"
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/quest/message_listener.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/message_system.h"
#include "platform/ui/slider.h"
#include "wild_animal_fixture.h"
#include "world/navigation_marker.h"

namespace dogsim::test {
namespace {

using State = SceneWildAnimalAction::State;

class WildAnimal : public WildAnimalFixture {
 protected:
  /// The moments the dog lost health over `seconds`.
  std::vector<double> BiteTimes(const Player& dog, float seconds) {
    // Health is compared with the step before and not with the starting value, so a bite is
    // recorded once, at the end of the step it fell in. Two losses inside one step would count as
    // a single bite.
    std::vector<double> times;
    int health = dog.CurrentHealth;
    for (float passed = 0.0f; passed < seconds; passed += kStep) {
      Steps(1);
      if (dog.CurrentHealth < health) times.push_back(Time::time());
      health = dog.CurrentHealth;
    }
    return times;
  }
};

/// Counts the messages of one text.
class MessageCounter final : public MessageListener {
 public:
  // Registers itself by reference under this one text, so the counter has to exist before the
  // message is sent and must stay alive while messages can still arrive.
  explicit MessageCounter(const char* text) { MessageSystem::current()->addListener(*this, text); }
  void OnMessage(const MessageArgs& /*message*/) override { ++count; }
  int count = 0;
};

// The sender goes on the animal's own object, where the animal's code finds it when it dies or
// reaches the dog. It holds exactly one message, whose text a MessageCounter can listen for.
void GiveMessage(SceneWildAnimalAction& animal, const char* text) {
  animal.gameObject().addComponent<MessageSender>()->messagesToSend.push_back({text, "", {}});
}

struct HitCase {
  const char* what;
  float amount;
  float defense;
  float lifeAfter;
};

TEST_F(WildAnimal, EachHitTakesItsAmountLessTheDefenceAndAHigherDefenceHeals) {
  // Life after a hit is life - (amount - defense): 100 - (12 - 5) = 93, and 100 - (3 - 5) = 102,
  // so the difference is not cut off at zero. A NaN amount must leave life at 100, since a NaN
  // life would fail comparisons from then on.
  const HitCase cases[] = {
      {"a bite of 12 against defence 5", 12.0f, 5.0f, 93.0f},
      {"no defence", 12.0f, 0.0f, 88.0f},
      {"defence above the bite", 3.0f, 5.0f, 102.0f},
      {"a bite that is not a number", NAN, 0.0f, 100.0f},
  };
  for (const HitCase& c : cases) {
    // A new animal for each case, because a second hit on the same one would fall into its damage
    // window and be ignored.
    SceneWildAnimalAction& animal = SpawnAnimal("World/Animals/Boar", {0.0f, 0.0f, 0.0f});
    animal.life = 100.0f;
    animal.defense = c.defense;
    animal.getDamaged(DamageValues(Vector3::zero(), c.amount));
    EXPECT_FLOAT_EQ(animal.life, c.lifeAfter) << c.what;
    EXPECT_FALSE(animal.Death) << c.what;
  }
}

TEST_F(WildAnimal, ASecondBiteWithinTheDamageWindowIsIgnoredAndOneAfterItCounts) {
  SceneWildAnimalAction& animal = SpawnAnimal("World/Animals/Boar", {0.0f, 0.0f, 0.0f});
  animal.life = 100.0f;
  animal.defense = 0.0f;
  const DamageValues bite(Vector3::zero(), 10.0f);
  animal.getDamaged(bite);
  Seconds(0.3f);
  animal.getDamaged(bite);
  EXPECT_FLOAT_EQ(animal.life, 90.0f) << "0.3 s after the first bite";
  EXPECT_TRUE(animal.isTakingDamage);
  // The ignored bite at 0.3 s must not restart the window. If it did, the window, which outlasts
  // 0.3 s, would still be open here at 0.6 s.
  Seconds(0.3f);
  EXPECT_FALSE(animal.isTakingDamage);
  animal.getDamaged(bite);
  EXPECT_FLOAT_EQ(animal.life, 80.0f) << "0.6 s after the first bite";
  animal.inmune = true;
  // Waits out the window again, so that immunity is the one thing left that can stop the next
  // bite.
  Seconds(0.6f);
  animal.getDamaged(bite);
  EXPECT_FLOAT_EQ(animal.life, 80.0f) << "immune";
}

TEST_F(WildAnimal, TheHealthBarShowsTheWholePartOfTheLifeAndNeverLessThanZero) {
  // Life and the bar are set between beginBuild and endBuild, so the animal starts up with both in
  // place. The bar's maximum is taken from the life at that start and is already 100 when the
  // build ends.
  t.engine().beginBuild();
  GameObject* bar = GameObject::create("BloodBar");
  auto* slider = bar->addComponent<Slider>();
  GameObject* stag = GameObject::create("Stag");
  auto* animal = stag->addComponent<SceneWildAnimalAction>();
  animal->life = 100.0f;
  animal->bloodBar = slider;
  t.engine().endBuild();
  EXPECT_FLOAT_EQ(slider->maxValue(), 100.0f);
  // 100 - 6.5 leaves 93.5, and the bar drops the fraction to show 93, where rounding to nearest
  // would give 94.
  animal->getDamaged(DamageValues(Vector3::zero(), 6.5f));
  EXPECT_FLOAT_EQ(slider->value(), 93.0f) << "life 93.5";
  // Without this pause the killing blow would land in the first hit's damage window and be
  // ignored. It takes life to 93.5 - 500 = -406.5, which the bar must show as 0.
  Seconds(0.6f);
  animal->getDamaged(DamageValues(Vector3::zero(), 500.0f));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(animal->Death);
}

struct KillCase {
  const char* what;
  bool extraCoins;
  int coins;
};

class KillReward : public WildAnimalFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillReward, AKillPaysItsCoinsAndExperienceOnceAndTellsTheCountersAndTheQuests) {
  const KillCase c = GetParam();
  if (c.extraCoins) Unlock("ExtraCoinsOnKill");
  SpawnHud();
  // The dog stands about 28 units away and does not bite: getDamaged is called directly. The
  // experience must reach it all the same.
  Player& dog = SpawnDog({20.0f, 0.0f, 20.0f});
  SceneWildAnimalAction& animal = SpawnAnimal("World/Animals/Deer", {0.0f, 0.0f, 0.0f});
  // With a value of 1 the plain kill pays 1 coin and the unlocked one 3. The score of 10 is what
  // the dog gains as experience.
  animal.value = 1;
  animal.score = 10;
  // The hit of 25 kills because it exceeds this life even after the template's defence, which is
  // not set here. A defence above 5 would leave the deer alive and break the test.
  animal.life = 20.0f;
  GiveMessage(animal, "Kill:Deer");
  auto* marker = GameObject::create("Marker", &animal.transform())->addComponent<NavigationMarker>();
  marker->SetTarget(&animal.transform());
  MessageCounter quest("Kill:Deer");
  int kills = 0;
  GameEvents::OnAnimalKilled.add([&kills] { ++kills; });
  // Coins and experience are compared as differences, so the test does not depend on what the
  // store or the dog began with.
  const int coinsBefore = PlayerPrefsKey::GetGameCoins();
  const float expBefore = dog.CurrentExp;

  animal.getDamaged(DamageValues(Vector3::zero(), 25.0f));
  // A second is longer than the damage window, so the next hit is turned away because the animal
  // is dead and not because it was just hit. This is what makes the counts of 1 below prove a
  // single reward.
  Seconds(1.0f);
  animal.getDamaged(DamageValues(Vector3::zero(), 25.0f));

  EXPECT_TRUE(animal.Death);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coinsBefore, c.coins);
  EXPECT_FLOAT_EQ(dog.CurrentExp - expBefore, 10.0f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(quest.count, 1);
  EXPECT_FALSE(animal.agent->enabled()) << "a dead animal stands";
  EXPECT_EQ(marker->target.get(), nullptr) << "its marker goes";
  GameObject* burst = GameObject::find("CoinBurst(Clone)");
  // Stops the test when no burst was made, since the next line dereferences it. The burst is
  // expected 0.3 above the animal's own position.
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->transform().position().y - animal.transform().position().y, 0.3f, 1e-4f);
}

// The case's text becomes part of the test's name, so it may hold letters, digits and underscores
// only and must differ between cases.
INSTANTIATE_TEST_SUITE_P(
    Table, KillReward, ::testing::Values(KillCase{"Plain", false, 1}, KillCase{"ExtraCoinsOnKill", true, 3}),
    [](const ::testing::TestParamInfo<KillCase>& param) { return std::string(param.param.what); });

TEST_F(WildAnimal, TheDogsBiteButtonHurtsTheAnimalInFrontOfIt) {
  Player& dog = SpawnDog({0.0f, 0.0f, 0.0f});
  // A follower, so that no bite of its own interrupts the dog's.
  SceneWildAnimalAction& fox = SpawnAnimal("World/Animals/Fox", {0.0f, 0.0f, 1.3f});
  fox.life = 100.0f;
  // Five steps side by side without a button press show that contact alone costs no life.
  // Otherwise the loss after the tap could not be put down to the bite.
  Steps(5);
  EXPECT_FLOAT_EQ(fox.life, 100.0f) << "touching is no bite";
  input.tapButton(2);
  Seconds(0.4f);
  EXPECT_LT(fox.life, 100.0f);
  EXPECT_FALSE(dog.death);
}

struct ReachCase {
  const char* what;
  float distance;
  bool bites;
};

TEST_F(WildAnimal, APursuerBitesAtItsDistanceAtOnceAndThenEveryTwoToFourSeconds) {
  const ReachCase cases[] = {{"within reach", 4.9f, true}, {"beyond reach", 5.6f, false}};
  for (const ReachCase& c : cases) {
    Player& dog = SpawnDog({0.0f, 0.0f, c.distance});
    SceneWildAnimalAction& boar = SpawnAnimal("World/Animals/Boar", {0.0f, 0.0f, 0.0f});
    boar.pursueTargetDis = 5.0f;
    // With no speed the boar stays at the origin, so the dog's z is the distance between them for
    // the whole run: 4.9 is inside the reach of 5 and 5.6 outside it.
    boar.pursueSpeed = 0.0f;
    boar.attackStrength = 2.0f;
    const double start = Time::time();
    boar.SetState(dog.transform(), State::Pursue);
    const std::vector<double> bites = BiteTimes(dog, 20.0f);
    if (!c.bites) {
      EXPECT_TRUE(bites.empty()) << c.what;
      // Skipping ahead also skips the switching off at the end of the loop, so the case without
      // bites has to stay last.
      continue;
    }
    // Even with the longest pause of 4 s, bites at 0, 4, 8, 12 and 16 s make five within the 20 s.
    ASSERT_GE(bites.size(), 5u) << c.what;
    EXPECT_LT(bites.front() - start, 0.05) << "the first bite at once";
    for (std::size_t i = 1; i < bites.size(); ++i) {
      // A bite is only noticed at the end of a step, so a pause may appear up to one step shorter
      // or longer than it was.
      EXPECT_GE(bites[i] - bites[i - 1], 2.0 - kStep) << i;
      EXPECT_LE(bites[i] - bites[i - 1], 4.0 + kStep) << i;
    }
    EXPECT_EQ(boar.m_state, State::Pursue);
    // Each recorded bite must have cost exactly the strength of 2. This also shows that no two
    // bites were merged into one step.
    EXPECT_EQ(dog.CurrentHealth, dog.MaxHealth() - 2 * static_cast<int>(bites.size()));
    // Both are switched off so that the next case meets only its own dog and boar.
    dog.gameObject().setActive(false);
    boar.gameObject().setActive(false);
  }
}

TEST_F(WildAnimal, APursuerThatReachesADeadDogWandersToASpotWithin25OfItself) {
  Player& dog = SpawnDog({0.0f, 0.0f, 3.0f});
  SceneWildAnimalAction& boar = SpawnAnimal("World/Animals/Boar", {0.0f, 0.0f, 0.0f});
  // Death is called directly and leaves the dog's health full, so the check at the end would
  // reveal a single bite.
  dog.Death(true);
  boar.pursueTargetDis = 5.0f;
  boar.SetState(dog.transform(), State::Pursue);
  Steps(2);
  EXPECT_EQ(boar.m_state, State::Wander);
  const Vector3 spot = boar.agent->destination();
  // The boar starts at the origin, so the destination's coordinates serve as offsets from it. The
  // limit holds for x and z separately: the spot (25, 0, 25) would pass although it is about 35
  // units away.
  EXPECT_LE(std::fabs(spot.x), 25.0f);
  EXPECT_LE(std::fabs(spot.z), 25.0f);
  EXPECT_EQ(dog.CurrentHealth, dog.MaxHealth()) << "no bite on a dead dog";
}

TEST_F(WildAnimal, AFollowOnlyPursuerSendsItsMessageOnceHoweverOftenItReachesTheDog) {
  Player& dog = SpawnDog({0.0f, 0.0f, 2.0f});
  SceneWildAnimalAction& fox = SpawnAnimal("World/Animals/Fox", {0.0f, 0.0f, 0.0f});
  GiveMessage(fox, "Found:Fox");
  MessageCounter quest("Found:Fox");
  fox.pursueTargetDis = 2.5f;
  fox.pursueSpeed = 0.0f;
  fox.SetState(dog.transform(), State::Pursue);
  Seconds(3.0f);
  // Taking the dog from 2 units to 20 and back makes the fox reach it a second time, as its speed
  // is 0 and its reach 2.5. Standing still for the whole test would prove only that one long
  // arrival sends one message.
  dog.transform().setPosition({0.0f, 0.0f, 20.0f});
  Seconds(1.0f);
  dog.transform().setPosition({0.0f, 0.0f, 2.0f});
  Seconds(3.0f);
  EXPECT_TRUE(fox.isFind);
  EXPECT_EQ(quest.count, 1);
  EXPECT_EQ(dog.CurrentHealth, dog.MaxHealth()) << "a follower never bites";
}

TEST_F(WildAnimal, ADeerFleesFromTheDogThatComesNearAndIdlesWhenItIsGone) {
  SceneWildAnimalAction& deer = SpawnAnimal("World/Animals/Deer", {0.0f, 0.0f, 0.0f});
  Steps(5);
  Player& dog = SpawnDog({0.0f, 0.0f, -5.0f});
  Steps(2);
  EXPECT_EQ(deer.m_state, State::Evade);
  Seconds(2.0f);
  EXPECT_GT(deer.transform().position().z, 2.0f) << "ran away from the dog";
  // More than 50 units away at a stroke, the dog no longer counts as near. The deer must then
  // leave Evade for Nono, the state in which it rests with its agent switched off.
  dog.transform().setPosition({-50.0f, 0.0f, -50.0f});
  Seconds(0.5f);
  EXPECT_EQ(deer.m_state, State::Nono);
  EXPECT_FALSE(deer.agent->enabled());
}

TEST_F(WildAnimal, TheFleeSearchGivesUpWhereEverySpotIsBlocked) {
  SceneWildAnimalAction& deer = SpawnAnimal("World/Animals/Deer", {0.0f, 0.0f, 0.0f});
  GameObject* from = GameObject::create("Dog");
  // The threat is a plain object without a Player, set by hand, so Target can be called directly
  // and its answer checked apart from the deer's own search for a dog.
  deer.evadeTransform = &from->transform();

  from->transform().setPosition({0.0f, 0.0f, -4.0f});
  Steps(1);
  const Vector3 free = deer.Target();
  EXPECT_GT(free.z, deer.transform().position().z) << "a step away from the dog";
  EXPECT_NEAR(free.y, 0.0f, 1e-3f) << "on the floor";

  GameObject* rock = GameObject::create("Rock");
  rock->transform().setPosition({0.0f, 0.5f, 0.0f});
  // The box spans 100 units to either side and heights 0 to 1, so floor spots around the deer lie
  // inside it and the search finds none free.
  rock->addComponent<BoxCollider>()->setSize({200.0f, 1.0f, 200.0f});
  Steps(1);
  // Read again after the step, since the deer may have moved. Target answers with the animal's own
  // position when it has nowhere to go.
  const Vector3 here = deer.transform().position();
  EXPECT_EQ(deer.Target(), here) << "everything around is rock";
  // The vector from dog to deer is now zero. Scaling it to unit length could produce NaN, and a
  // NaN position would not equal the deer's own.
  from->transform().setPosition(here);
  EXPECT_EQ(deer.Target(), here) << "standing on the dog: no direction to flee";
}

TEST_F(WildAnimal, AnAnimalThatFallsOutOfTheMapIsRemovedWithoutReward) {
  SpawnHud();
  SceneWildAnimalAction& deer = SpawnAnimal("World/Animals/Deer", {0.0f, 0.0f, 0.0f});
  deer.SetState(deer.transform(), State::Nono);
  int kills = 0;
  GameEvents::OnAnimalKilled.add([&kills] { ++kills; });
  const int coinsBefore = PlayerPrefsKey::GetGameCoins();
  // The reference reads null once the object is destroyed, which makes the removal testable. The
  // plain reference to the deer must not be used after the steps below.
  Ref<GameObject> body = &deer.gameObject();
  body->transform().setPosition({0.0f, -1001.0f, 0.0f});
  Steps(2);
  EXPECT_EQ(body.get(), nullptr);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coinsBefore);
}

}  // namespace
}  // namespace dogsim::test

namespace dogsim::test {
namespace {

/// The wagging tail of an animal's figure.
const Transform& TailOf(const SceneWildAnimalAction& animal) {
  // The result of the search is dereferenced unchecked, so the figure must contain this joint.
  return *animal.transform().findDeep(dog_joints::kTail);
}

TEST_F(WildAnimal, OutOfViewAnAnimalRestsItsFigureAndItsBehaviourAndIsPosedAsItComesBack) {
  Transform& eye = camera->transform();
  // This spot lies midway between the two deer at x = 0 and x = 40, high enough to see both. The
  // other is lower and right above the first, which leaves the second outside the view.
  const Vector3 seesBoth{20.0f, 60.0f, 0.0f};
  const Vector3 seesOnlyTheFirst{0.0f, 20.0f, 0.0f};
  eye.setPosition(seesBoth);
  // In the same frame, so both play the same moment of their clips.
  const Template* deer = Resources::Load("World/Animals/Deer");
  SceneWildAnimalAction& near = *Resources::Instantiate(deer, Vector3::zero(), Quaternion::identity())
                                     ->getComponent<SceneWildAnimalAction>();
  SceneWildAnimalAction& far = *Resources::Instantiate(deer, {40.0f, 0.0f, 0.0f}, Quaternion::identity())
                                    ->getComponent<SceneWildAnimalAction>();
  Steps(3);
  ASSERT_TRUE(far.enabled());

  eye.setPosition(seesOnlyTheFirst);
  Steps(1);
  EXPECT_FALSE(far.enabled()) << "an animal out of view stops its behaviour, as ever";
  EXPECT_TRUE(near.enabled());
  // Both poses are taken after the step in which the view changed, so the far tail is recorded
  // where it stopped.
  const Quaternion held = TailOf(far).localRotation();
  const Quaternion wagging = TailOf(near).localRotation();
  // The near deer is the control: its tail must move in these 20 steps, or a still far tail would
  // prove nothing.
  Steps(20);
  EXPECT_EQ(TailOf(far).localRotation(), held) << "and now its figure too";
  EXPECT_NE(TailOf(near).localRotation(), wagging);

  eye.setPosition(seesBoth);
  // One step has to be enough both to switch the behaviour on and to bring the pose up to date.
  // The far figure must catch up with the 20 steps it missed instead of going on from where it was
  // held.
  Steps(1);
  EXPECT_TRUE(far.enabled());
  EXPECT_LT(Quaternion::angle(TailOf(far).localRotation(), TailOf(near).localRotation()), 0.01f)
      << "posed like the one that was seen all along, in the frame it comes back";
}

}  // namespace
}  // namespace dogsim::test
