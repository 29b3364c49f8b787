/*
 * Hands a breakable car made-up collision records and checks what the car does with them. A test
 * places a car through the fixture, which runs one frame so the car's start is over, then calls
 * Damage directly and reads the result from the car's public state, the coins, the dog's
 * experience, the HUD or the log. Two set-ups recur: a car with UseHp off, which one ram wrecks,
 * and a car of 100 hit points and mass 20, which loses 20 for each unit of relative speed. Tuning
 * has to go through PlaceCar's callback, because the models and effects are made during that first
 * frame.
 */
#include "world/car_breakable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/cars/cars_content.h"
#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/quest/message_args.h"
#include "platform/quest/message_listener.h"
#include "platform/quest/message_sender.h"
#include "platform/quest/message_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "support/vector_expect.h"
#include "world/car_fixture.h"

namespace dogsim::test {
namespace {

using cars_content::kParkedCar;

// The contact points lie 2.1 m from the car's origin along -Z and 0.9 m along +X. They are far
// enough apart that a position check with a tolerance of 1e-4 tells which of two rams placed an
// effect.
constexpr Vector3 kCarAt{0.0f, 0.0f, 10.0f};
constexpr Vector3 kFrontOfCar{0.0f, 0.8f, 7.9f};
constexpr Vector3 kSideOfCar{0.9f, 0.8f, 10.0f};

// Keeps the message names in the order they arrive, so one comparison checks order, repeats and
// absence together.
class Ear final : public MessageListener {
 public:
  void OnMessage(const MessageArgs& message) override { heard.push_back(message.message); }
  std::vector<std::string> heard;
};

class CarBreaking : public CarFixture {
 protected:
  // The reward tests read dog.stats before the ram, so the dog has to exist before the test body
  // runs.
  void SetUp() override { SpawnDog(); }

  /// The car's own body panel, hidden once a replacement shows.
  static bool OwnModelShown(const CarBreakable& car) {
    return car.transform().find("Body")->gameObject().getComponent<MeshRenderer>()->enabled();
  }
  // A model counts as shown only if it exists, is active along with its parents, and is a direct
  // child of this car. The parent check catches a model that is switched on but left elsewhere in
  // the scene.
  static bool Shown(const Ref<Transform>& model, const CarBreakable& car) {
    return model && model->gameObject().activeInHierarchy() && model->parent() == &car.transform();
  }
  /// A car of MaxHp 100 and mass 20, as the design's example has it.
  CarBreakable& HundredHpCar() {
    // The callback runs before the car's start, so currentHp begins at the new MaxHp. A ram at
    // speed 2 then costs 2 x 20 = 40, and the car counts as dented once 30 or fewer are left.
    return PlaceCar(kParkedCar, kCarAt, [](CarBreakable& car) {
      car.MaxHp = 100.0f;
      car.getComponent<Rigidbody>()->setMass(20.0f);
    });
  }
  // The order of the effect list carries meaning: the first is the smoke, the second the hit
  // effect and the last the wreck effect. The three helpers name different objects only when the
  // list has three entries; with a single entry the first and the last are the same.
  Transform& Smoke(const CarBreakable& car) { return *car.PrespawnedCollisionObjects.front().get(); }
  Transform& HitEffect(const CarBreakable& car) { return *car.PrespawnedCollisionObjects[1].get(); }
  Transform& WreckEffect(const CarBreakable& car) { return *car.PrespawnedCollisionObjects.back().get(); }
  // Both lookups are used unchecked, so the scene must hold an object of that name with a Text on
  // it.
  static std::string Caption(const char* name) {
    return GameObject::find(name)->getComponent<Text>()->text();
  }
};

TEST_F(CarBreaking, AtStartTheModelsAndEffectsWaitHiddenAtTheCar) {
  CarBreakable& car = HundredHpCar();
  EXPECT_FLOAT_EQ(car.currentHp, 100.0f);
  ASSERT_TRUE(car.PrespawnedDamage);
  ASSERT_TRUE(car.PrespawnedBroken);
  EXPECT_EQ(car.PrespawnedDamage->gameObject().name(), "Prespawned damage object");
  EXPECT_EQ(car.PrespawnedBroken->gameObject().name(), "Prespawned destructible object");
  ASSERT_EQ(car.PrespawnedCollisionObjects.size(), 3u);
  // The two models and the three effects must meet the same conditions, so they are gathered into
  // one list; the object's name in the failure text tells which one broke the rule.
  std::vector<Transform*> waiting{car.PrespawnedDamage.get(), car.PrespawnedBroken.get()};
  for (const auto& effect : car.PrespawnedCollisionObjects) waiting.push_back(effect.get());
  for (Transform* made : waiting) {
    EXPECT_FALSE(made->gameObject().activeSelf()) << made->gameObject().name();
    EXPECT_TRUE(near(made->position(), kCarAt, 1e-4f));
  }
  EXPECT_TRUE(car.CollisionAudio);
  EXPECT_TRUE(car.BreakAudio);
  EXPECT_TRUE(OwnModelShown(car));
}

TEST_F(CarBreaking, WithoutHitPointsTheFirstRamWrecksTheCarAndPaysFiveCoinsAndFiftyExperience) {
  // With UseHp off the speed of the ram does not matter, so the gentle ram of speed 1 below is
  // enough to wreck the car.
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.UseHp = false; });
  // Coins and experience are compared as differences, so the test does not depend on the balance
  // it starts with.
  const int coins = PlayerPrefsKey::GetGameCoins();
  const float exp = dog.stats->CurrentExp;
  car.Damage(RamRecord(car, {0.0f, 0.0f, -1.0f}, kFrontOfCar));
  EXPECT_TRUE(car.broken);
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, 5);
  EXPECT_FLOAT_EQ(dog.stats->CurrentExp - exp, 50.0f);
  EXPECT_TRUE(Shown(car.PrespawnedBroken, car));
  // The car goes straight from whole to broken: the dented model is passed over and must stay
  // hidden.
  EXPECT_FALSE(car.PrespawnedDamage->gameObject().activeSelf());
  EXPECT_FALSE(OwnModelShown(car));
  EXPECT_TRUE(WreckEffect(car).gameObject().activeInHierarchy());
  // The wreck effect hangs under the broken model, yet its world position is the contact point and
  // not the model's origin.
  EXPECT_EQ(WreckEffect(car).parent(), car.PrespawnedBroken.get());
  EXPECT_TRUE(near(WreckEffect(car).position(), kFrontOfCar, 1e-4f));
  EXPECT_NE(car.transform().findDeep("Explosion(Clone)"), nullptr) << "the explosion is made on the car";
  EXPECT_TRUE(car.BreakAudio->isPlaying());
  EXPECT_EQ(Caption("TaskLbl"), "Destroy Car");
  EXPECT_EQ(Caption("TaskExpLbl"), "+50Exp");
}

TEST_F(CarBreaking, HitPointsFallByTheRelativeSpeedTimesTheCarsMassUntilTheCarBreaks) {
  CarBreakable& car = HundredHpCar();
  car.Damage(RamRecord(car, {0.0f, 0.0f, -4.0f}, kFrontOfCar));
  EXPECT_FLOAT_EQ(car.currentHp, 20.0f) << "100 - 4 x 20";
  EXPECT_FALSE(car.broken);
  EXPECT_TRUE(car.damageEffect) << "20 left is at most 30: dented";
  // The second ram costs another 80 with only 20 left. Overshooting zero breaks the car just as
  // reaching it exactly would.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -4.0f}, kFrontOfCar));
  EXPECT_TRUE(car.broken);
  EXPECT_TRUE(Shown(car.PrespawnedBroken, car));
}

TEST_F(CarBreaking, TheDentedModelAndSmokeShowOnceWhenFewHitPointsAreLeft) {
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) {
    c.MaxHp = 100.0f;
    // Taking the smoke point away makes the car fall back to placing the smoke on the dented model
    // at the contact point.
    c.VehicleSmokeTrans.reset();
    c.getComponent<Rigidbody>()->setMass(20.0f);
  });
  // 2 x 20 = 40 hit points go, which leaves 60, well above the limit of 30.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -2.0f}, kFrontOfCar));
  EXPECT_FLOAT_EQ(car.currentHp, 60.0f);
  EXPECT_FALSE(car.damageEffect) << "60 left is still the new car";
  EXPECT_TRUE(OwnModelShown(car));

  // 1.75 x 20 = 35 more go, which leaves 25 and crosses the limit of 30 for the first time.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -1.75f}, kFrontOfCar));
  EXPECT_FLOAT_EQ(car.currentHp, 25.0f);
  EXPECT_TRUE(Shown(car.PrespawnedDamage, car));
  EXPECT_FALSE(OwnModelShown(car));
  EXPECT_TRUE(Smoke(car).gameObject().activeInHierarchy());
  EXPECT_EQ(Smoke(car).parent(), car.PrespawnedDamage.get()) << "without a smoke point: on the dented model";
  EXPECT_TRUE(near(Smoke(car).position(), kFrontOfCar, 1e-4f));

  // 0.75 x 20 = 15 more leave 10, still under the limit. This ram comes from the side, so showing
  // the smoke a second time would move it to kSideOfCar, which the next position check would
  // notice. It also shows that the cost follows the length of the velocity and not its direction.
  car.Damage(RamRecord(car, {-0.75f, 0.0f, 0.0f}, kSideOfCar));
  EXPECT_FLOAT_EQ(car.currentHp, 10.0f);
  EXPECT_TRUE(near(Smoke(car).position(), kFrontOfCar, 1e-4f))
      << "the dented model and smoke are not shown again";
  EXPECT_FALSE(car.broken);
}

TEST_F(CarBreaking, TheSmokeSitsAtTheSmokePointWhenTheCarHasOne) {
  CarBreakable& car = HundredHpCar();
  // 3.75 x 20 = 75 leaves 25 hit points, enough to dent the car and bring out the smoke without
  // wrecking it.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -3.75f}, kFrontOfCar));
  EXPECT_EQ(Smoke(car).parent(), car.VehicleSmokeTrans.get());
  EXPECT_TRUE(near(Smoke(car).localPosition(), Vector3::zero(), 1e-5f));
}

TEST_F(CarBreaking, EachRamRestartsTheHitEffectAtTheContactAndPlaysAHitSound) {
  CarBreakable& car = HundredHpCar();
  car.Damage(RamRecord(car, {0.0f, 0.0f, -1.0f}, kFrontOfCar));
  EXPECT_TRUE(HitEffect(car).gameObject().activeInHierarchy());
  EXPECT_EQ(HitEffect(car).parent(), &car.transform());
  EXPECT_TRUE(near(HitEffect(car).position(), kFrontOfCar, 1e-4f));
  EXPECT_TRUE(car.CollisionAudio->isPlaying());
  // The second ram uses another contact point, because an effect that was merely still running
  // from the first ram would stay at kFrontOfCar. At 20 hit points a ram, the car is still
  // standing with 60.
  car.Damage(RamRecord(car, {-1.0f, 0.0f, 0.0f}, kSideOfCar));
  EXPECT_TRUE(near(HitEffect(car).position(), kSideOfCar, 1e-4f));
}

TEST_F(CarBreaking, AWreckedCarOnlyShowsTheHitAndNeverPaysAgain) {
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.UseHp = false; });
  car.Damage(RamRecord(car, {0.0f, 0.0f, -5.0f}, kFrontOfCar));
  ASSERT_TRUE(car.broken);
  // The balances are taken after the wrecking has paid out, so any later change must come from the
  // rams on the wreck.
  const int coins = PlayerPrefsKey::GetGameCoins();
  const float exp = dog.stats->CurrentExp;
  // The wait makes the car a wreck of some standing, so the test covers more than the moment of
  // breaking.
  Seconds(2.0f);
  car.Damage(RamRecord(car, {-5.0f, 0.0f, 0.0f}, kSideOfCar));
  car.Damage(RamRecord(car, {-5.0f, 0.0f, 0.0f}, kSideOfCar));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins);
  EXPECT_FLOAT_EQ(dog.stats->CurrentExp, exp);
  // The hit effect follows the new contact point while the wreck effect keeps the old one, which
  // separates what a wreck still does from what it no longer does.
  EXPECT_TRUE(near(HitEffect(car).position(), kSideOfCar, 1e-4f)) << "the hit effect still plays";
  EXPECT_TRUE(near(WreckEffect(car).position(), kFrontOfCar, 1e-4f)) << "the wreck stays as it broke";
}

TEST_F(CarBreaking, NoHitSoundCutsIntoTheBreakSound) {
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.UseHp = false; });
  car.Damage(RamRecord(car, {0.0f, 0.0f, -5.0f}, kFrontOfCar));
  EXPECT_FALSE(car.CollisionAudio->isPlaying()) << "the wrecking stops the hit sound";
  // No frame passes between the two rams, so the second one arrives while the break sound is still
  // playing.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -5.0f}, kFrontOfCar));
  EXPECT_FALSE(car.CollisionAudio->isPlaying()) << "a ram while the car breaks stays quiet";
  EXPECT_TRUE(car.BreakAudio->isPlaying());
}

TEST_F(CarBreaking, TheWreckingRamSendsQuestMessagesZeroAndOneAndPushesAKinematicCar) {
  CarBreakable& car = HundredHpCar();
  // The sender joins after the car's first frame, so the car cannot depend on having found it at
  // start. The third message is there to show that sending stops after index one.
  car.gameObject().addComponent<MessageSender>()->messagesToSend = {
      {"CarHit", "", {}}, {"CarBroken", "", {}}, {"Never", "", {}}};
  Ear ear;
  for (const char* message : {"CarHit", "CarBroken", "Never"}) {
    MessageSystem::current()->addListener(ear, message);
  }
  // 3 x 20 = 60 leaves 40 hit points: the car is neither dented nor broken, so neither messages
  // nor a push may follow.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -3.0f}, kFrontOfCar));
  EXPECT_TRUE(ear.heard.empty()) << "a car still standing sends nothing";
  EXPECT_FALSE(t.log().containsFragment("----------otherAddVelocity-------------"));
  // Another 60 against the 40 left breaks the car. The push is read from the log line, since the
  // test looks at no velocity here.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -3.0f}, kFrontOfCar));
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"CarHit", "CarBroken"}));
  EXPECT_TRUE(t.log().containsFragment("----------otherAddVelocity-------------("));
}

TEST_F(CarBreaking, AnExplosionPushesTheBodiesNearTheWreck) {
  GameObject* crate = GameObject::create("Crate");
  // The crate stands 3 m from the car along +X, so a push away from the wreck shows up as a
  // positive x velocity.
  crate->transform().setPosition({3.0f, 0.5f, 10.0f});
  crate->addComponent<BoxCollider>();
  auto* body = crate->addComponent<Rigidbody>();
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.UseHp = false; });
  car.Damage(RamRecord(car, {0.0f, 0.0f, -5.0f}, kFrontOfCar));
  // The explosion gets two frames to act before the crate's velocity is read.
  Steps(2);
  EXPECT_GT(body->velocity().x, 1.0f) << "pushed away from the car";
}

TEST_F(CarBreaking, ACarWithoutBrokenModelsIsSwitchedOffAtStart) {
  // The list is emptied before the car's start, so the log line and the switching off both happen
  // within the one frame that PlaceCar runs. The car is only made inactive, which keeps the
  // returned reference usable.
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.BrokenPrefabs.clear(); });
  EXPECT_TRUE(t.log().contains(
      "Destructible: object ParkedCar(Clone) has no BrokenPrefabs assigned, disabling object"));
  EXPECT_FALSE(car.gameObject().activeSelf());
}

TEST_F(CarBreaking, ACarWithoutABodyTakesNoHitPointsButWithoutThemStillBreaks) {
  for (const bool useHp : {true, false}) {
    SCOPED_TRACE(useHp ? "with hit points" : "without hit points");
    // Both cars stay in the scene, so the second is put 10 m to the side of the first.
    const Vector3 at = kCarAt + Vector3{useHp ? 0.0f : 10.0f, 0.0f, 0.0f};
    CarBreakable& car = PlaceCar(kParkedCar, at, [useHp](CarBreakable& c) { c.UseHp = useHp; });
    Collision record = RamRecord(car, {0.0f, 0.0f, -10.0f}, kFrontOfCar);
    // Only the record loses its body; the car itself keeps its Rigidbody. The damage therefore has
    // to depend on what the record carries.
    record.rigidbody.reset();
    car.Damage(record);
    EXPECT_TRUE(t.log().containsFragment("has no rigid body; its rams take no hit points and push nothing"));
    // This holds in both passes: a car with UseHp off breaks without its hit points being lowered.
    EXPECT_FLOAT_EQ(car.currentHp, car.MaxHp);
    EXPECT_EQ(car.broken, !useHp);
  }
}

// With no effects there is no smoke to show, and damageEffect then stays false even at 20 hit
// points. With one effect that one is the smoke, and the dent is recorded as usual.
struct ShortEffectsCase {
  int effects;
  bool smokeShows;
};

class ShortEffectLists : public CarBreaking, public ::testing::WithParamInterface<ShortEffectsCase> {};

TEST_P(ShortEffectLists, FewerThanTwoEffectsLeaveTheHitAndWreckEffectsOut) {
  const ShortEffectsCase c = GetParam();
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [c](CarBreakable& tuned) {
    tuned.MaxHp = 100.0f;
    // Resizing cuts from the end of the list, so a length of one keeps the smoke and drops the hit
    // and wreck effects. It happens before the start, which makes its copies from the shortened
    // list.
    tuned.CollisionPrefabs.resize(static_cast<std::size_t>(c.effects));
    tuned.getComponent<Rigidbody>()->setMass(20.0f);
  });
  EXPECT_TRUE(t.log().containsFragment("collision effects; the hit and wreck effects need two and stay off"));
  // 4 x 20 = 80 leaves 20 hit points, under the limit of 30, so the first ram is the one that
  // dents and the second the one that breaks.
  car.Damage(RamRecord(car, {0.0f, 0.0f, -4.0f}, kFrontOfCar));
  EXPECT_EQ(car.damageEffect, c.smokeShows);
  if (c.smokeShows) {
    EXPECT_TRUE(Smoke(car).gameObject().activeInHierarchy());
  }
  car.Damage(RamRecord(car, {0.0f, 0.0f, -4.0f}, kFrontOfCar));
  EXPECT_TRUE(car.broken);
  EXPECT_TRUE(Shown(car.PrespawnedBroken, car));
  if (c.smokeShows) {
    // With a single entry the last effect is also the first, so a car that simply took the last
    // one would move its smoke onto the wreck.
    EXPECT_NE(Smoke(car).parent(), car.PrespawnedBroken.get()) << "the only effect is the smoke, not a wreck";
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShortEffectLists,
                         ::testing::Values(ShortEffectsCase{0, false}, ShortEffectsCase{1, true}));

TEST_F(CarBreaking, AnUnhappyDogEarnsHalfTheCoinsRoundedToEven) {
  // The low happiness is stored before the care manager exists, so it is already in place when the
  // manager gets its first frame.
  PlayerPrefsKey::HappyValue(5);
  GameObject::create("PetCareManager")->addComponent<PetCareManager>();
  Steps(1);
  CarBreakable& car = PlaceCar(kParkedCar, kCarAt, [](CarBreakable& c) { c.UseHp = false; });
  const int coins = PlayerPrefsKey::GetGameCoins();
  car.Damage(RamRecord(car, {0.0f, 0.0f, -5.0f}, kFrontOfCar));
  // Half of 5 is 2.5, and a tie goes to the even neighbour, 2. Rounding halves up would pay 3.
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins() - coins, 2) << "2.5 goes to 2";
}

}  // namespace
}  // namespace dogsim::test
