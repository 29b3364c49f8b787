/*
 * Checks scene items that react when the dog pushes into them or walks through them, along with a
 * ball that plays sounds and a pitching machine. Small builders put solid boxes or trigger volumes
 * on the dog's path along +Z; a test attaches the item component, wires up its children and drives
 * the dog with the stick. Results are read from child activity, quest messages, events, audio
 * state and physics. A recurring rule is that one contact or entry acts once, even though the dog
 * has several colliders and touches an item for many steps.
 */
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/game_layers.h"
#include "core/player_prefs_key.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/test_dog.h"
#include "support/world_fixture.h"
#include "world/scene_bath_shower_item.h"
#include "world/scene_bone_item.h"
#include "world/scene_fire_hydrant_action.h"
#include "world/scene_hit_item.h"
#include "world/scene_pitching_machine_action.h"
#include "world/scene_portal_item.h"
#include "world/scene_trigger_item.h"

namespace dogsim::test {
namespace {

/// A solid box on `layer` in front of the dog, `ahead` metres along +Z.
GameObject* MakeSolidItem(const std::string& name, int layer, float ahead) {
  GameObject* item = GameObject::create(name);
  item->setLayer(layer);
  // The box is 1 m high and deep, so a centre at 0.5 stands it on the floor, and with `ahead` at
  // 2.5 it spans z 2 to 3.
  item->transform().setPosition({0.0f, 0.5f, ahead});
  item->addComponent<BoxCollider>()->setSize({2.0f, 1.0f, 1.0f});
  item->addComponent<MeshRenderer>();
  return item;
}

// Stands in for an effect or a moving part: the tests read its active flag to see whether the item
// switched it.
GameObject* MakeChild(const std::string& name, GameObject& parent, bool active) {
  GameObject* child = GameObject::create(name, &parent.transform());
  child->setActive(active);
  return child;
}

GameObject* MakeTriggerVolume(const std::string& name, float ahead) {
  GameObject* volume = GameObject::create(name);
  // The volume reaches from the floor to 2 m and 1 m either side of `ahead` in depth, so at 4 it
  // spans z 3 to 5. As a trigger it reports the dog without stopping it.
  volume->transform().setPosition({0.0f, 1.0f, ahead});
  auto* box = volume->addComponent<BoxCollider>();
  box->setSize({3.0f, 2.0f, 2.0f});
  box->setIsTrigger(true);
  return volume;
}

// Makes a square wave with a period of 20 frames, 400 Hz at 8000 frames a second. The tests depend
// on its length, not on how it sounds.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  return AudioClip::generate(name, seconds, 1, 8000,
                             [](int frame) { return (frame % 20) < 10 ? 0.2f : -0.2f; });
}

using SceneItems = WorldFixture;

TEST_F(SceneItems, ABoneIsCollectedOnceHoweverLongTheDogPushesIntoIt) {
  SpawnDog();
  GameObject* bone = MakeSolidItem("Bone", GameLayers::Reward, 2.5f);
  GameObject* pick = MakeChild("Pick", *bone, false);
  GameObject* idle = MakeChild("Idle", *bone, true);
  auto* item = bone->addComponent<SceneBoneItem>();
  item->pickParticle = pick;
  item->IdleParticle = idle;
  AddQuestMessage(*bone, "Bone:Collect");
  QuestMessageCount quest("Bone:Collect");
  int bones = 0;
  GameEvents::OnBoneCollected.add([&bones] { ++bones; });

  Run(1.0f, 60);
  // A direct call after the pickup must not count as a second collection either.
  item->OpenBox();

  EXPECT_EQ(bones, 1);
  EXPECT_EQ(quest.count, 1);
  EXPECT_FALSE(bone->getComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(bone->getComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(pick->activeSelf());
  EXPECT_FALSE(idle->activeSelf());
  // The bone ends at z 3, so a dog beyond 4 can only have passed through it, which needs the
  // collider to be switched off.
  EXPECT_GT(DogPosition().z, 4.0f) << "the dog runs on through where the bone was";
}

TEST_F(SceneItems, AHydrantRunIntoSpraysAndKeepsSpraying) {
  SpawnDog();
  GameObject* hydrant = MakeSolidItem("Hydrant", GameLayers::Firehydrant, 2.5f);
  auto* item = hydrant->addComponent<SceneFireHydrantAction>();
  item->waterFX = MakeChild("Water", *hydrant, false);

  Run(1.0f, 30);
  EXPECT_TRUE(item->waterFX->activeSelf());
  // Backing off and running in again makes a second contact, which must leave the water on and not
  // toggle it.
  Run(-1.0f, 20);
  Run(1.0f, 30);
  EXPECT_TRUE(item->waterFX->activeSelf());
}

TEST_F(SceneItems, ATriggerItemTogglesOncePerContactNotOncePerStepOfIt) {
  SpawnDog();
  GameObject* box = MakeSolidItem("Box", GameLayers::Reward, 2.5f);
  auto* item = box->addComponent<SceneTriggerItem>();
  GameObject* lid = MakeChild("Lid", *box, false);
  item->childObj = lid;
  // A ball resting on the box touches it all along; only the dog's contacts count.
  GameObject* ball = GameObject::create("Ball");
  // Height 1.3 is the box top at 1.0 plus the radius of 0.3, so the ball starts in contact. At x
  // 0.5 it is within the box's half width of 1.
  ball->transform().setPosition({0.5f, 1.3f, 2.5f});
  ball->addComponent<SphereCollider>()->setRadius(0.3f);
  ball->addComponent<Rigidbody>();
  int flips = 0;
  // Compares the lid before and after each step and counts the changes. The final state alone
  // would not show an extra pair of toggles, because on and off again looks untouched.
  auto push = [&](int steps) {
    input.setStick(0.0f, 1.0f);
    for (int i = 0; i < steps; ++i) {
      const bool before = lid->activeSelf();
      Steps(1);
      flips += lid->activeSelf() != before ? 1 : 0;
    }
    input.setStick(0.0f, 0.0f);
  };

  push(60);
  EXPECT_EQ(flips, 1) << "pushing into the box for a second toggles it once";
  EXPECT_TRUE(lid->activeSelf());

  // Backing away ends the contact, so the next push counts as a new one.
  Run(-1.0f, 25);
  push(60);
  EXPECT_EQ(flips, 2) << "a new contact toggles it back";
  EXPECT_FALSE(lid->activeSelf());
}

TEST_F(SceneItems, ATriggerItemCalledWithoutAContactTogglesOnEachCall) {
  GameObject* box = MakeSolidItem("Box", GameLayers::Reward, 20.0f);
  auto* item = box->addComponent<SceneTriggerItem>();
  item->childObj = MakeChild("Lid", *box, false);
  // No dog is spawned, so there is no contact to tie a call to and each call flips the lid: on,
  // off, on.
  for (bool expected : {true, false, true}) {
    item->OpenBox();
    EXPECT_EQ(item->childObj->activeSelf(), expected);
    Steps(1);
  }
}

TEST_F(SceneItems, AShowerRunsWhileTheDogIsUnderItAndSendsItsMessageOncePerEntry) {
  SpawnDog();
  GameObject* shower = MakeTriggerVolume("Shower", 4.0f);
  auto* item = shower->addComponent<SceneBathShowerItem>();
  item->showerParticle = MakeChild("Water", *shower, false);
  AddQuestMessage(*shower, "Care:Shower");
  QuestMessageCount quest("Care:Shower");

  // Remembers whether the water ran at any step, because by the end of the run the dog is out of
  // the 2 m deep volume and the water is off again.
  auto runThrough = [&](float forward) {
    bool ranWhileInside = false;
    input.setStick(0.0f, forward);
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      ranWhileInside = ranWhileInside || item->showerParticle->activeSelf();
    }
    input.setStick(0.0f, 0.0f);
    Steps(2);
    return ranWhileInside;
  };

  EXPECT_TRUE(runThrough(1.0f));
  EXPECT_FALSE(item->showerParticle->activeSelf()) << "off once the dog has gone";
  EXPECT_EQ(quest.count, 1) << "the dog's body, bite and paws are one entry";
  EXPECT_TRUE(runThrough(-1.0f));
  EXPECT_EQ(quest.count, 2);
}

// Sets up a ball whose sounds all go through one audio source, so the tests can tell what it is
// doing from that source's clip, loop and playing state.
class HitBall : public WorldFixture {
 protected:
  HitBall() {
    ball = GameObject::create("Ball");
    // The height equals the radius, so the ball starts resting on the floor. No dog is spawned
    // here; a test that wants one adds it.
    ball->transform().setPosition({0.0f, 0.3f, 10.0f});
    ball->addComponent<SphereCollider>()->setRadius(0.3f);
    body = ball->addComponent<Rigidbody>();
    source = ball->addComponent<AudioSource>();
    // Keeps the source from starting by itself, so a sound that is heard was started by the item.
    source->playOnAwake = false;
    item = ball->addComponent<SceneHitItem>();
    item->audioSource = source;
    // The clip lengths matter: the roll of 0.5 s is shorter than the one second of rolling tested,
    // and the wait after slowing down is longer than one round of it.
    item->hitClip = Tone("Hit", 0.2f);
    item->dropClip = Tone("Drop", 0.2f);
    item->rollClip = Tone("Roll", 0.5f);
  }

  GameObject* ball = nullptr;
  Rigidbody* body = nullptr;
  AudioSource* source = nullptr;
  SceneHitItem* item = nullptr;
};

TEST_F(HitBall, RestingIsSilentRollingLoopsAndSlowingLetsTheRollRunOut) {
  // One second is also long enough for a 0.2 s landing sound to finish before silence is checked.
  Steps(50);
  EXPECT_FALSE(source->isPlaying()) << "a ball resting on the floor";
  EXPECT_FALSE(item->isRolling);

  body->setVelocity({3.0f, 0.0f, 0.0f});
  Steps(50);
  EXPECT_TRUE(item->isRolling);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->clip, item->rollClip);
  EXPECT_TRUE(source->isPlaying()) << "a second of rolling is longer than the clip: it loops";

  body->setVelocity({0.5f, 0.0f, 0.0f});
  // Clears the spin as well, since friction with the floor would turn leftover spin into speed and
  // the ball could keep rolling.
  body->setAngularVelocity({0.0f, 0.0f, 0.0f});
  Steps(2);
  EXPECT_FALSE(item->isRolling);
  EXPECT_FALSE(source->loop);
  // 30 steps are 0.6 s, longer than the 0.5 s clip. The roll is not cut off: looping is turned off
  // and the current round plays to its end.
  Steps(30);
  EXPECT_FALSE(source->isPlaying()) << "the last round of the roll has played out";
}

TEST_F(HitBall, TheDogRunningIntoItPlaysTheHit) {
  // Without a roll clip a moving ball has no rolling sound, so a playing source points to the hit.
  item->rollClip = nullptr;
  SpawnDog({0.0f, 0.0f, 6.0f});
  int hits = 0;
  // Stops at the first step with sound, so the count is 0 or 1 and shows that a hit came within 40
  // steps, not how many there were.
  for (int i = 0; i < 40 && hits == 0; ++i) {
    input.setStick(0.0f, 1.0f);
    Steps(1);
    hits += source->isPlaying() ? 1 : 0;
  }
  EXPECT_EQ(hits, 1);
}

TEST_F(SceneItems, APitchingMachinePitchesFromItsFrontWithItsForceForOneStep) {
  constexpr float kBallMass = 10.0f;
  // Registers the ball under a path so that Resources::Load can find it; the pitched copy is then
  // looked up as "Ball(Clone)".
  t.engine().resources().registerTemplate("Test/Ball", [](GameObject& root) {
    root.addComponent<SphereCollider>()->setRadius(0.1f);
    auto* ball = root.addComponent<Rigidbody>();
    ball->setMass(kBallMass);
    // Without gravity only the pitch changes the velocity, so it can be compared with force x step
    // / mass alone.
    ball->setUseGravity(false);
  });
  GameObject* machine = GameObject::create("Machine");
  machine->transform().setPosition({5.0f, 1.0f, 0.0f});
  // A yaw of 90 degrees turns forward from +Z to +X. The ball should then appear at x 5 + 1 = 6,
  // and a push along world axes would be caught.
  machine->transform().setRotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
  auto* pitcher = machine->addComponent<ScenePitchingMachineAction>();
  pitcher->projectile = Resources::Load("Test/Ball");

  pitcher->Pitch();
  GameObject* ball = GameObject::find("Ball(Clone)");
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform().position().x, 6.0f, 1e-4f) << "one metre in front of the machine";
  Steps(1);
  const Vector3 afterOne = ball->getComponent<Rigidbody>()->velocity();
  // Force x step / mass, in the machine's frame: its forward is +X.
  EXPECT_NEAR(afterOne.x, 10000.0f * kStep / kBallMass, 0.5f);
  // With a step of 0.02 s this is 5000 x 0.02 / 10 = 10 m/s upwards, beside 20 m/s forwards.
  EXPECT_NEAR(afterOne.y, 5000.0f * kStep / kBallMass, 0.5f);
  EXPECT_NEAR(afterOne.z, 0.0f, 0.5f);
  Steps(1);
  EXPECT_NEAR(ball->getComponent<Rigidbody>()->velocity().x, afterOne.x, 0.5f) << "the push lasts one step";
}

TEST_F(SceneItems, APitchingMachineWithoutABallLogsAndPitchesNothing) {
  GameObject* machine = GameObject::create("Machine");
  machine->addComponent<ScenePitchingMachineAction>()->Pitch();
  EXPECT_TRUE(t.log().containsFragment("no projectile"));
}

// Registers a park with a portal and a loading screen that only counts how often it is built, then
// loads the park. The count is therefore the number of switches the portal has caused.
class Portal : public WorldFixture {
 protected:
  Portal() {
    SceneManager& scenes = t.engine().scenes();
    scenes.registerScene("LoadScreen", [this](Scene&) { ++loadScreenBuilds; });
    scenes.registerScene("Park", [this](Scene&) {
      // Ground, dog and portal are made inside the builder so that they belong to the park and go
      // with it when the next scene loads.
      MakeGroundBox("Ground", {}, {100.0f, 1.0f, 100.0f});
      SpawnDogInScene();
      GameObject* portal = MakeTriggerVolume("Portal", 4.0f);
      GameObject* glow = GameObject::create("Glow");
      // The effect starts inactive and does not play by itself, so the portal must do both for the
      // effect test to pass.
      glow->setActive(false);
      effect = glow->addComponent<ParticleSystem>();
      effect->playOnAwake = false;
      portal->addComponent<ScenePortalItem>()->particleObj = effect;
    });
    scenes.loadScene("Park");
    Steps(5);
  }
  void SpawnDogInScene() {
    // The dog starts at the origin, 3 m short of the portal's near face.
    dog = Resources::Instantiate(Resources::Load("OutDoor/Animal0"), Vector3::zero(), Quaternion::identity());
  }

  int loadScreenBuilds = 0;
  Ref<ParticleSystem> effect;
};

TEST_F(Portal, TheDogSteppingInRecordsTheMapAndSwitchesThroughTheLoadingScreenOnce) {
  ASSERT_EQ(SceneManager::activeSceneName(), "Park");
  ASSERT_EQ(PlayerPrefsKey::_previousScene, "");
  input.setStick(0.0f, 1.0f);
  Vector3 dogAtEntry;
  for (int i = 0; i < 60 && loadScreenBuilds == 0; ++i) {
    // The dog goes away with the park, so its position is kept while it still exists; the last
    // value is where it entered.
    if (dog) dogAtEntry = dog->transform().position();
    Steps(1);
  }
  EXPECT_EQ(loadScreenBuilds, 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefsKey::_previousScene, "Park");
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "Scene6");
  // Further steps would reveal a second switch, for example one started by another of the dog's
  // colliders.
  Steps(10);
  EXPECT_EQ(loadScreenBuilds, 1);
  EXPECT_GT(dogAtEntry.z, 1.0f);
}

TEST_F(Portal, TheEffectPlaysWhereTheDogStepsIn) {
  GameObject* portal = GameObject::find("Portal");
  ASSERT_NE(portal, nullptr);
  auto* item = portal->getComponent<ScenePortalItem>();
  GameObject* dogRoot = dog.get();
  // The bite trigger is a child of the dog, so its collider leads to the root only through the
  // hierarchy. Passing it shows which of the two positions the effect takes.
  auto* bite = dogRoot->transform().findDeep("BiteTrigger")->gameObject().getComponent<Collider>();
  // Called by hand with no step after it, so the effect is read before the simulation moves on.
  item->OnTriggerEnter(*bite);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_NEAR((effect->transform().position() - dogRoot->transform().position()).magnitude(), 0.0f, 1e-4f)
      << "at the dog's root, not at its bite";
}

}  // namespace
}  // namespace dogsim::test
