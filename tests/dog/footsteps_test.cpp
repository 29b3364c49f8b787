/*
 * Checks that a paw touching the ground leaves one print, one burst of dust and one sound per
 * step. A floating animal is raised and lowered by hand, and its paw's trigger reports each
 * landing to the manager on the animal. The manager makes its two particle systems from templates
 * and reuses them, so particle counts show how many steps were accepted. Other tests cover the
 * wait between steps, missing clips or particle systems, switched-off steps and sloping ground.
 */
#include <memory>

#include <gtest/gtest.h>

#include "dog/step_trigger.h"
#include "dog/steps_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/particle_system.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim {
namespace {

constexpr float kStep = 0.02f;
constexpr float kPawRadius = 0.1f;

/// A system that emits only when asked, in the world, as prints and dust do.
void buildMarks(GameObject& root) {
  ParticleSystem* marks = root.addComponent<ParticleSystem>();
  marks->playOnAwake = false;
  marks->looping = false;
  marks->rateOverTime = 0.0f;
  marks->startSpeed = {0.0f, 0.0f};
  // Marks live for 10 seconds, longer than these tests run, and nothing is emitted on its own, so
  // the particle count equals everything emitted so far.
  marks->startLifetime = {10.0f, 10.0f};
  marks->simulationSpace = ParticleSimulationSpace::World;
}

/// An animal whose one paw hangs below a body that floats: the test lifts
/// and lowers the body to land the paw on the floor (its top at height 0).
class FootstepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.engine().resources().registerTemplate("Effects/Tracks", buildMarks);
    t.engine().resources().registerTemplate("Effects/Dust", buildMarks);
    test::makeFloor();
  }

  /// The manager is configured by `configure` before its paw wakes.
  void makeAnimal(const std::function<void(StepsManager&)>& configure = {}) {
    animal = GameObject::create("Animal");
    animal->transform().setPosition({0.0f, 2.0f, 0.0f});
    Rigidbody* body = animal->addComponent<Rigidbody>();
    // Kinematic, so the animal stays exactly where a test puts it and does not fall between
    // frames.
    body->setIsKinematic(true);
    manager = animal->addComponent<StepsManager>();
    manager->Tracks = Resources::Load("Effects/Tracks");
    manager->Dust = Resources::Load("Effects/Dust");
    manager->clips = {AudioClip::generate("Step", 0.1f, 1, 8000, [](int) { return 0.2f; })};
    if (configure) configure(*manager);
    paw = GameObject::create("Paw", &animal->transform());
    paw->transform().setLocalPosition({0.3f, -0.5f, 0.4f});
    paw->addComponent<SphereCollider>()->setRadius(kPawRadius);
    paw->getComponent<SphereCollider>()->setIsTrigger(true);
    foot = paw->addComponent<StepTrigger>();
    // The paw is at 2 - 0.5 = 1.5 during these frames, clear of the floor, so waking makes no
    // step.
    t.frames(2, kStep);
  }

  /// Puts the paw's lowest point `gap` above the floor (negative: into it).
  void pawAbove(float gap) {
    // The paw hangs 0.5 below the body and reaches 0.1 lower. For a gap of -0.02 the body goes to
    // 0.58, the paw's centre to 0.08 and its lowest point to -0.02.
    animal->transform().setPosition({0.0f, 0.5f + kPawRadius + gap, 0.0f});
    t.frames(1, kStep);
  }
  void land() { pawAbove(-0.02f); }
  void pawCentreAt(float height) {
    animal->transform().setPosition({0.0f, height + 0.5f, 0.0f});
    t.frames(1, kStep);
  }
  void lift() { pawAbove(0.3f); }

  // Reads as 0 while the manager has not made the system yet, so a test can ask before the first
  // step.
  int prints() const { return manager->tracksSystem() ? manager->tracksSystem()->particleCount() : 0; }
  int dust() const { return manager->dustSystem() ? manager->dustSystem()->particleCount() : 0; }
  int systemsUnder() const {
    return static_cast<int>(animal->getComponentsInChildren<ParticleSystem>(true).size());
  }

  test::TestEngine t;
  GameObject* animal = nullptr;
  GameObject* paw = nullptr;
  StepsManager* manager = nullptr;
  StepTrigger* foot = nullptr;
};

TEST_F(FootstepsTest, APawThatLandsLeavesOnePrintAndDustAndNoneWhileItRests) {
  makeAnimal();
  lift();
  land();
  EXPECT_EQ(prints(), 1);
  EXPECT_EQ(dust(), 30);
  EXPECT_TRUE(foot->HasTrack());
  EXPECT_TRUE(foot->StepAudio->isPlaying());
  const Vector3 print = manager->tracksSystem()->particles().front().position;
  EXPECT_TRUE(test::near(print, {0.3f, 0.0085f, 0.4f}, 1e-3f)) << "under the paw, just above the ground";
  EXPECT_TRUE(test::near(manager->dustSystem()->transform().position(), print, 1e-3f));
  t.seconds(1.0f, kStep);
  EXPECT_EQ(prints(), 1) << "resting makes no more steps";
}

TEST_F(FootstepsTest, ThePawWaitsBeforeItsNextStep) {
  makeAnimal();
  lift();
  land();
  lift();
  // This landing comes two frames, or 0.04 seconds, after the first and is ignored. The third
  // comes about 0.28 seconds after the first and counts.
  land();
  EXPECT_EQ(prints(), 1) << "landing again within the wait";
  lift();
  t.seconds(0.2f, kStep);
  land();
  EXPECT_EQ(prints(), 2) << "landing again after the wait";
}

TEST_F(FootstepsTest, WithoutClipsStepsAreSilentButStillMarkTheGround) {
  makeAnimal([](StepsManager& m) { m.clips.clear(); });
  lift();
  land();
  EXPECT_FALSE(foot->StepAudio->isPlaying());
  EXPECT_EQ(prints(), 1);
  EXPECT_EQ(dust(), 30);
}

TEST_F(FootstepsTest, TheParticleSystemsAreMadeOnceAndServeEveryStep) {
  makeAnimal();
  for (int i = 0; i < 4; ++i) {
    lift();
    t.seconds(0.3f, kStep);
    land();
  }
  EXPECT_EQ(prints(), 4);
  // Four steps still leave just the print system and the dust system under the animal; inactive
  // ones would be counted too.
  EXPECT_EQ(systemsUnder(), 2);
}

TEST_F(FootstepsTest, ATemplateWithoutAParticleSystemIsLoggedOnceAndNotMadeAgain) {
  t.engine().resources().registerTemplate("Effects/Nothing", [](GameObject&) {});
  makeAnimal([](StepsManager& m) { m.Tracks = Resources::Load("Effects/Nothing"); });
  for (int i = 0; i < 3; ++i) {
    lift();
    t.seconds(0.3f, kStep);
    land();
  }
  // The failed instance stays under the animal and is remembered, so three landings log one
  // message. Dust is handled separately and still gives 3 * 30 = 90 particles.
  EXPECT_EQ(t.log().count("StepsManager on 'Animal': 'Effects/Nothing' has no particle system"), 1u);
  EXPECT_NE(animal->transform().find("Nothing(Clone)"), nullptr);
  EXPECT_EQ(dust(), 90) << "the dust still comes";
}

TEST_F(FootstepsTest, TheSoundSourceOfAPawIsThreeDimensionalAtTheStepVolume) {
  makeAnimal([](StepsManager& m) { m.StepsVolume = 0.35f; });
  ASSERT_NE(foot->StepAudio.get(), nullptr);
  EXPECT_EQ(foot->StepAudio->spatialBlend, 1.0f);
  EXPECT_EQ(foot->StepAudio->volume, 0.35f);
}

TEST_F(FootstepsTest, AnInactiveManagerSwitchesItsPawsOff) {
  makeAnimal([](StepsManager& m) { m.Active = false; });
  EXPECT_FALSE(paw->activeSelf());
}

TEST_F(FootstepsTest, StepsSwitchedOffMakeNoSoundAndNoMarks) {
  makeAnimal();
  // Switched off after the paw has woken, so the setting has to be honoured at the moment of each
  // step.
  manager->EnableSteps(false);
  lift();
  land();
  EXPECT_FALSE(foot->StepAudio->isPlaying());
  EXPECT_EQ(prints(), 0);
  EXPECT_EQ(dust(), 0);
}

TEST_F(FootstepsTest, APawWithoutAManagerRemovesItself) {
  // The Ref becomes null once its object is destroyed, so it can be checked after the paw has
  // removed itself; a plain pointer would dangle.
  Ref<GameObject> stray = GameObject::create("StrayPaw");
  stray->addComponent<StepTrigger>();
  t.frames(1, kStep);
  EXPECT_EQ(stray.get(), nullptr);
}

TEST_F(FootstepsTest, APrintOnASlopeTurnsWithTheGround) {
  GameObject* ramp = GameObject::create("Ramp");
  // The ramp is centred under the paw's x and z. Its top there is 0.6 plus half the thickness
  // divided by the cosine of the tilt: 0.6 + 0.1 / cos 20° = 0.706.
  ramp->transform().setPosition({0.3f, 0.6f, 0.4f});
  ramp->transform().setRotation(Quaternion::euler(20.0f, 0.0f, 0.0f));
  ramp->addComponent<BoxCollider>()->setSize({2.0f, 0.2f, 2.0f});
  makeAnimal();
  pawCentreAt(0.75f);  // just into the ramp's top, which is 0.706 high under the paw
  ASSERT_EQ(prints(), 1);
  // Comparing a rotated direction instead of the angles themselves leaves the print free to have
  // any heading on the slope.
  const Vector3 turned =
      Quaternion::euler(manager->tracksSystem()->particles().front().rotation3D) * Vector3::back();
  EXPECT_TRUE(test::near(turned, ramp->transform().up(), 1e-3f))
      << "the paw's back is laid along the ramp's normal";
}

}  // namespace
}  // namespace dogsim
