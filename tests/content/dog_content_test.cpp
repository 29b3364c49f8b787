/*
 * Loads the dogs through the engine's resource system and checks them in three layers: the roster
 * with its catalogue records and portraits, the components and joints of an outdoor dog, and the
 * behaviour that appears once time runs. The fixture owns the engine and registers the content
 * before a test body starts. The animation tests switch off the components that would write
 * parameters, set those parameters by hand, advance the clock with frames() or seconds(), and then
 * read states, joint rotations, footprints or the live camera. The home garden test alone loads a
 * scene and leaves the dog it finds there to itself.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/cameras/dog_camera_rigs.h"
#include "content/content.h"
#include "content/dogs/dog_controller.h"
#include "content/dogs/dog_joints.h"
#include "content/dogs/dog_roster.h"
#include "dog/animal_animator.h"
#include "dog/animal_rotation_to_terrain.h"
#include "dog/change_materials.h"
#include "dog/character_info.h"
#include "dog/coat_skin.h"
#include "dog/out_door_load_dogs.h"
#include "dog/player_move_controller.h"
#include "dog/step_trigger.h"
#include "dog/steps_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_pose.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/particle_system.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

// The step the footprint test hands to seconds() in place of the default the other tests use.
constexpr float kStep = 0.02f;

// The fixture passes these options to the engine's constructor, so the product name is already set
// when registerContent() runs.
EngineOptions multiDogEdition() {
  EngineOptions options;
  options.productName = "Brindoc";
  return options;
}

// GoogleTest builds a new fixture for each test, so parameters, scenes and spawned dogs do not
// carry over from one test to the next.
class DogContentTest : public ::testing::Test {
 protected:
  // The engine member is initialised before the constructor body, which is what lets the body
  // register content on it.
  DogContentTest() : t(multiDogEdition()) { registerContent(t.engine()); }

  /// An outdoor dog whose animation parameters the test sets itself.
  GameObject* outdoorDog(int index) {
    // The gameplay components are disabled before any frame runs, so they get no frame in which to
    // overwrite a parameter the test sets.
    GameObject* dog = Resources::Instantiate(Resources::Load(dog_roster::outdoorTemplatePath(index)));
    playWithoutGameplay(*dog);
    return dog;
  }
  /// Switches off what would play the dog (the movement controller writes the
  /// parameters every step, the ground alignment draws a random number), so
  /// the test alone drives the animation.
  static void playWithoutGameplay(GameObject& dog) {
    // Both components are used without a null check, so this takes only dogs that carry the two of
    // them.
    dog.getComponent<PlayerMoveController>()->setEnabled(false);
    dog.getComponent<AnimalRotationToTerrain>()->setEnabled(false);
  }
  // Searches the whole hierarchy below the dog. The result is dereferenced at once, so the name
  // has to be a joint the dog really has.
  Transform& joint(GameObject& dog, const char* name) { return *dog.transform().findDeep(name); }

  test::TestEngine t;
};

TEST_F(DogContentTest, TheRosterFolderListsEveryDogInIndexOrderWithItsCatalogueRecord) {
  // The order matters here: entry i is compared with the display path of dog i, so a folder
  // listing in another order fails even if it is complete.
  const std::vector<const Template*> roster = Resources::LoadAll("GameScene");
  // Stops the test on a wrong count, because the loop below indexes the list up to kCount.
  ASSERT_EQ(roster.size(), static_cast<std::size_t>(dog_roster::kCount));
  std::set<std::string> ids;
  for (int i = 0; i < dog_roster::kCount; ++i) {
    EXPECT_EQ(roster[static_cast<std::size_t>(i)]->path, dog_roster::displayTemplatePath(i));
    GameObject* shown = Resources::Instantiate(roster[static_cast<std::size_t>(i)]);
    const CharacterInfo* info = shown->getComponent<CharacterInfo>();
    ASSERT_NE(info, nullptr) << i;
    // A set drops duplicates, so its final size equals kCount only if no two dogs share an id.
    ids.insert(info->characterId);
    // Comparing the two conditions checks both directions at once: dog 0 must cost 0, and a later
    // dog with price 0 fails just as a priced dog 0 would.
    EXPECT_EQ(info->GetPrice() == 0, i == 0) << "the first dog is the free one";
    EXPECT_EQ(info->thumbnail, Resources::LoadAsset<Sprite>(dog_roster::portraitPath(i)));
    EXPECT_NE(Resources::Load(dog_roster::outdoorTemplatePath(i)), nullptr) << i;
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(dog_roster::kCount));
  EXPECT_NE(Resources::Load("OutDoor/Partner"), nullptr);
  EXPECT_NE(Resources::Load("OutDoor/MountEffect"), nullptr);
}

TEST_F(DogContentTest, PortraitsArePaintedFaceOnAndNoTwoAreAlike) {
  // Whole pixel buffers are the keys, so two portraits count as one only when their bytes are
  // identical. A single differing byte is enough to keep them apart.
  std::set<std::vector<std::uint8_t>> pictures;
  for (int i = 0; i < dog_roster::kCount; ++i) {
    std::shared_ptr<Sprite> portrait = Resources::LoadAsset<Sprite>(dog_roster::portraitPath(i));
    ASSERT_NE(portrait, nullptr) << i;
    ASSERT_GE(portrait->texture->width, 128);
    pictures.insert(portrait->texture->rgba);
  }
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(dog_roster::kCount));
}

TEST_F(DogContentTest, AnOutdoorDogCarriesItsBodyAnimationLooksAndFootsteps) {
  GameObject* dog = outdoorDog(2);
  const Rigidbody* body = dog->getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->freezeRotation());
  const CapsuleCollider* capsule = dog->getComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->direction(), 1) << "upright, as the ground probe expects";
  // A centre at half the height puts the lowest point of the capsule at y = 0. With a height of
  // 0.8 the centre is at 0.4, and 0.4 - 0.4 = 0, so the dog neither floats nor sinks when placed
  // on the ground.
  EXPECT_NEAR(capsule->center().y, capsule->height() * 0.5f, 1e-4f) << "standing on its own origin";
  EXPECT_NE(dog->getComponent<AnimatorPose>(), nullptr);
  EXPECT_EQ(dog->getComponent<AnimalAnimator>()->GotoSleep, kIdleLoopsBeforeSleep);
  const Animator* animator = dog->getComponent<Animator>();
  // Parameters are looked up by string, so a renamed one would still compile. The list includes
  // the names that the tests further down set by hand.
  for (const char* name :
       {"Stand", "Move", "MoveSpeed", "Horizontal", "Vertical", "Swim", "Drive", "Death", "Pick", "IDInt",
        "Jump", "Spring", "Attack", "Horn", "Damage", "Eat", "Sleep", "Happy"}) {
    EXPECT_TRUE(animator->hasParameter(name)) << name;
  }
  const StepsManager* steps = dog->getComponent<StepsManager>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->clips.size(), 4u) << "the step sounds load from the asset folder";
  for (const char* paw : dog_joints::kPaws) {
    GameObject& p = joint(*dog, paw).gameObject();
    EXPECT_NE(p.getComponent<StepTrigger>(), nullptr) << paw;
    EXPECT_TRUE(p.getComponent<SphereCollider>()->isTrigger()) << paw;
  }
  const ChangeMaterials* looks = dog->getComponent<ChangeMaterials>();
  // The size has to be right before entry 2 is read below. The dog holds a material for each
  // roster dog, not just for its own coat.
  ASSERT_EQ(looks->materials.size(), static_cast<std::size_t>(dog_roster::kCount));
  // Index 2 matches the dog created at the top of this test.
  EXPECT_EQ(looks->materials[2].color, dog_roster::dogs()[2].look.coat);
  EXPECT_FALSE(looks->playerSkin->renderers.empty());
}

TEST_F(DogContentTest, EveryOutdoorDogHasASledHitchClearBehindItsBodyAndHiddenReins) {
  for (int i = 0; i < dog_roster::kCount; ++i) {
    GameObject* dog = outdoorDog(i);
    const Transform* hitch = dog->transform().find("SledTransform");
    ASSERT_NE(hitch, nullptr) << i;
    const float radius = dog->getComponent<CapsuleCollider>()->radius();
    // Backwards is negative z in the dog's own space. With a radius of 0.3 the hitch must lie
    // beyond -0.3, outside the round of the capsule.
    EXPECT_LT(hitch->localPosition().z, -radius) << "a sled at the hitch stays clear of dog " << i;
    EXPECT_FLOAT_EQ(hitch->localPosition().y, 0.0f) << "on the ground, dog " << i;
    const GameObject* reins = dog->getComponent<PlayerMoveController>()->SledReins.get();
    ASSERT_NE(reins, nullptr) << i;
    EXPECT_FALSE(reins->activeSelf()) << "worn only while pulling, dog " << i;
  }
}

TEST_F(DogContentTest, TheControllerFollowsTheParametersTheDogIsDrivenBy) {
  GameObject* dog = outdoorDog(0);
  Animator& a = *dog->getComponent<Animator>();
  // Lets the animator enter its starting state before a parameter changes.
  t.frames(2);
  EXPECT_TRUE(a.currentStateInfo().isTag("Idle"));
  struct Case {
    const char* name;
    std::function<void(Animator&)> drive;
    const char* expectedState;
  };
  // The cases run in order on one dog and inherit what earlier ones set. "half stick walks"
  // changes only MoveSpeed because Move is still true from the first case, and "the bite ends back
  // in the water" drives nothing because Swim is still on. Moving or removing a case can therefore
  // change the result of those after it.
  const Case cases[] = {
      {"full stick runs",
       [](Animator& x) {
         x.setBool("Move", true);
         x.setFloat("MoveSpeed", 1.0f);
       },
       "Run"},
      {"half stick walks", [](Animator& x) { x.setFloat("MoveSpeed", 0.4f); }, "Walk"},
      {"backwards walks", [](Animator& x) { x.setFloat("MoveSpeed", -1.0f); }, "Walk"},
      {"water swims", [](Animator& x) { x.setBool("Swim", true); }, "Swim"},
      {"a bite in the water", [](Animator& x) { x.setTrigger("Attack"); }, "Bite"},
      {"the bite ends back in the water", [](Animator&) {}, "Swim"},
      {"out of the water and still",
       [](Animator& x) {
         x.setBool("Swim", false);
         x.setBool("Move", false);
       },
       "Idle"},
      {"a vehicle", [](Animator& x) { x.setBool("Drive", true); }, "Drive"},
      {"out of it", [](Animator& x) { x.setBool("Drive", false); }, "Idle"},
      {"hurt", [](Animator& x) { x.setTrigger("Damage"); }, "Hurt"},
      {"dead", [](Animator& x) { x.setBool("Death", true); }, "Death"},
      {"no bite when dead", [](Animator& x) { x.setTrigger("Attack"); }, "Death"},
      {"revived",
       [](Animator& x) {
         x.setBool("Death", false);
         // The bite asked for while dead may still be waiting, as Death took no notice of it.
         // Clearing the trigger keeps the revived dog from biting instead of standing idle.
         x.resetTrigger("Attack");
       },
       "Idle"},
  };
  for (const Case& c : cases) {
    c.drive(a);
    // Cases that end in Swim get a full second, because one of them has to wait for the bite to
    // play out first. The std::string makes this a comparison of text rather than of two pointers.
    t.seconds(c.expectedState == std::string("Swim") ? 1.0f : 0.4f);
    const AnimatorStateInfo now = a.currentStateInfo();
    // Idle is accepted by tag as well as by name, since a standing dog may be in another state
    // that carries the Idle tag. The other expected states have to match by name.
    const bool idleVariant = now.isTag("Idle") && c.expectedState == std::string("Idle");
    EXPECT_TRUE(now.isName(c.expectedState) || idleVariant) << c.name << ": " << now.state->name();
  }
  EXPECT_TRUE(a.currentStateInfo().isTag("Idle"));
  a.setTrigger("Attack");
  // Short enough to look while the bite is still playing.
  t.seconds(0.2f);
  EXPECT_TRUE(a.currentStateInfo().isTag("Attack"))
      << "the bite state carries the tag the bite trigger reads";
}

TEST_F(DogContentTest, AnIdleDogLiesDownAfterItsIdleLoopsAndAJumpIsFlagged) {
  GameObject* dog = outdoorDog(1);
  Animator& a = *dog->getComponent<Animator>();
  AnimalAnimator& wrapper = *dog->getComponent<AnimalAnimator>();
  wrapper.SetJump();
  t.frames(2);
  // The flag is read twice: set soon after SetJump(), and cleared again a second later without the
  // test resetting it.
  EXPECT_TRUE(wrapper.Jump());
  t.seconds(1.0f);
  EXPECT_FALSE(wrapper.Jump());
  // Seven idle loops of two or three seconds each: the first, entered from
  // the jump, counts on its own.
  t.seconds(25.0f);
  // Seven loops of at most three seconds take 21 seconds, which fits in the 25 that have passed.
  EXPECT_TRUE(a.currentStateInfo().isName("Sleep")) << a.currentStateInfo().state->name();
  a.setBool("Move", true);
  t.seconds(0.3f);
  EXPECT_FALSE(a.currentStateInfo().isName("Sleep")) << "moving wakes it";
}

/// Degrees between two rotations.
float apart(Quaternion a, Quaternion b) { return Quaternion::angle(a, b); }

TEST_F(DogContentTest, MidWalkTheLegsSwingApartWhileIdleTheyStandStill) {
  GameObject* dog = outdoorDog(0);
  Animator& a = *dog->getComponent<Animator>();
  Transform& frontLeft = joint(*dog, dog_joints::kLegs[0]);
  Transform& frontRight = joint(*dog, dog_joints::kLegs[1]);
  Transform& tail = joint(*dog, dog_joints::kTail);
  t.frames(2);
  // The largest angle over many frames is kept, because swinging legs pass each other and a single
  // sample could catch them side by side.
  float legsMost = 0.0f, tailMost = 0.0f;
  // The wag is measured from wherever the tail is now, not from a rest pose.
  const Quaternion tailStart = tail.localRotation();
  for (int i = 0; i < 60; ++i) {
    t.frames(1);
    legsMost = std::max(legsMost, apart(frontLeft.localRotation(), frontRight.localRotation()));
    tailMost = std::max(tailMost, apart(tail.localRotation(), tailStart));
  }
  EXPECT_LT(legsMost, 1.0f) << "idle legs stand together";
  EXPECT_GT(tailMost, 20.0f) << "idle wags";
  a.setBool("Move", true);
  a.setFloat("MoveSpeed", 0.4f);
  // Gives the change from idle to walking time to finish, so the frames measured next belong to
  // the walk.
  t.seconds(0.4f);
  // Starts the maximum afresh, otherwise the idle frames would count towards the walk.
  legsMost = 0.0f;
  for (int i = 0; i < 60; ++i) {
    t.frames(1);
    legsMost = std::max(legsMost, apart(frontLeft.localRotation(), frontRight.localRotation()));
  }
  EXPECT_GT(legsMost, 30.0f) << "a walk swings the front legs in turn";
}

TEST_F(DogContentTest, AWalkingDogOnTheGroundLeavesPrintsWithTheSameTwoSystems) {
  // The floor has to exist before time runs, or the dog would have nothing to stand on and its
  // paws nothing to touch.
  test::makeFloor();
  GameObject* dog = outdoorDog(0);
  Animator& a = *dog->getComponent<Animator>();
  // A second of standing lets the body settle on the floor before the walk begins.
  t.seconds(1.0f, kStep);
  a.setBool("Move", true);
  a.setFloat("MoveSpeed", 0.5f);
  t.seconds(3.0f, kStep);
  const StepsManager& steps = *dog->getComponent<StepsManager>();
  ASSERT_NE(steps.tracksSystem(), nullptr);
  EXPECT_GE(steps.tracksSystem()->particleCount(), 6) << "paws lift and land as the walk goes";
  // The argument true counts inactive children too. Exactly two after three seconds of walking
  // shows that new prints reuse the existing systems instead of adding one per step.
  EXPECT_EQ(dog->getComponentsInChildren<ParticleSystem>(true).size(), 2u);
}

TEST_F(DogContentTest, TheHomeGardensDogBreathesAndWags) {
  t.engine().scenes().loadScene("GameScene");
  t.seconds(0.2f);
  GameObject* stand = GameObject::find("Characters");
  ASSERT_NE(stand, nullptr);
  GameObject* dog = nullptr;
  // The stand can hold several models, and the active one is the dog on show. The loop does not
  // stop at a match, so with more than one active the last would be taken.
  for (int i = 0; i < stand->transform().childCount(); ++i) {
    GameObject& model = stand->transform().getChild(i)->gameObject();
    if (model.activeSelf()) dog = &model;
  }
  ASSERT_NE(dog, nullptr) << "the start screen shows the chosen dog";
  Transform& hips = joint(*dog, dog_joints::kHips);
  Transform& tail = joint(*dog, dog_joints::kTail);
  // Both bounds start at the current height and only move outwards, so their difference is the
  // full travel of the hips over the 120 frames.
  float lowest = hips.localPosition().y, highest = lowest, wag = 0.0f;
  const Quaternion tailStart = tail.localRotation();
  for (int i = 0; i < 120; ++i) {
    t.frames(1);
    lowest = std::min(lowest, hips.localPosition().y);
    highest = std::max(highest, hips.localPosition().y);
    wag = std::max(wag, apart(tail.localRotation(), tailStart));
  }
  EXPECT_GT(highest - lowest, 0.002f) << "breathing";
  EXPECT_GT(wag, 20.0f) << "wagging";
}

TEST_F(DogContentTest, TheRigForTheDogPicksItsCamerasByTheDogsStatesAndFeelsShakes) {
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag(Camera::kMainCameraTag);
  cameraObject->addComponent<Camera>();
  dog_camera_rigs::addBrain(*cameraObject);
  StateDrivenCamera* normal = dog_camera_rigs::buildRig("CameraDriven", false);
  StateDrivenCamera* small = dog_camera_rigs::buildRig("CameraDrivenSmall", true);
  EXPECT_NE(normal->getComponent<ImpulseListener>(), nullptr);
  EXPECT_FALSE(normal->gameObject().activeSelf());
  // Adding this component is what brings the dog into the scene: "Animal0(Clone)" is found below
  // without a frame in between. The two rigs are assigned afterwards, in time for FollowWithRig(),
  // which needs them.
  OutDoorLoadDogs* loader = GameObject::create("LoadDogs")->addComponent<OutDoorLoadDogs>();
  loader->cameraDriven = normal;
  loader->cameraDrivenSmall = small;
  GameObject& dog = *GameObject::find("Animal0(Clone)");
  playWithoutGameplay(dog);
  // The roster's flag for dog 0 decides between the two rigs, and the checks below expect the
  // normal one.
  loader->FollowWithRig(dog, dog_roster::dogs()[0].small);
  Animator& a = *dog.getComponent<Animator>();
  t.frames(2);
  EXPECT_EQ(cameraObject->getComponent<CameraBrain>()->activeVirtualCamera(), normal);
  EXPECT_EQ(normal->liveChild()->name(), "Chase");
  a.setBool("Move", true);
  a.setFloat("MoveSpeed", 1.0f);
  t.seconds(0.6f);
  EXPECT_EQ(normal->liveChild()->name(), "Running");
  a.setBool("Move", false);
  // Leaves the running state first, so the bite starts from a standing dog.
  t.seconds(1.0f);
  a.setTrigger("Attack");
  t.frames(2);
  // Only two frames after the trigger, so the camera has to change as the bite starts and not
  // after it.
  EXPECT_EQ(normal->liveChild()->name(), "Biting");
}

}  // namespace
}  // namespace dogsim
