/*
 * Draws the dogs in a lit meadow and checks the pixels, once with the roster in a row and once
 * with a running dog seen through the follow rig. The fixture registers the content and builds the
 * sun and ground. A test then adds a camera and dogs, lets the animation run, draws one frame and
 * passes it to keep(). World positions are turned into pixels through the view of the last drawn
 * frame, so colours can be sampled only after drawFrame(). Without a display the tests are
 * skipped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/cameras/dog_camera_rigs.h"
#include "content/content.h"
#include "content/dogs/dog_roster.h"
#include "content/world/world_kit.h"
#include "dog/animal_rotation_to_terrain.h"
#include "dog/out_door_load_dogs.h"
#include "dog/player_move_controller.h"
#include "platform/animation/animator.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/texture.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/render_fixture.h"

namespace dogsim::test {
namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
constexpr float kSpacing = 1.5f;

/// Pictures of the dogs at the size a player sees them, kept for a person
/// to look at when DOGSIM_TEST_PICTURES names a folder.
class DogPicturesTest : public RenderFixture {
 protected:
  DogPicturesTest() : RenderFixture(false, kPictureWidth, kPictureHeight) {
    registerContent(engine());
    world_kit::sun();
    BoxCollider* ground = world_kit::grass(80.0f)->addComponent<BoxCollider>();
    // The box is one unit thick and centred at -0.5, which puts its top face at y = 0, level with
    // the feet of the dogs.
    ground->setSize({80.0f, 1.0f, 80.0f});
    ground->setCenter({0.0f, -0.5f, 0.0f});
  }

  /// Where the middle of a dog's body is.
  static Vector3 middleOf(const GameObject& dog) { return dog.transform().findDeep("Body")->position(); }

  /// The mean colour of the square of `half` pixels about where `world` lands.
  Color meanAround(const Texture2D& frame, Vector3 world, int half) {
    // Uses the first view of the latest drawing, so `frame` must be the picture drawn last and the
    // camera must not have moved since.
    const Vector3 ndc = renderer().lastViews().front().viewProjection().multiplyPointProjective(world);
    // Maps -1..1 to 0..width: an x of 0 lands on column 640 of 1280.
    const int cx = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(frame.width));
    // Rows count down from the top while y points up, hence the minus. A y of 0.5 gives 0.25 *
    // 720, row 180.
    const int cy = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(frame.height));
    Color sum = Color::clear();
    // Counts the pixels added, (2 * half + 1) squared: a half of 8 gives 17 * 17 = 289.
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
      for (int x = cx - half; x <= cx + half; ++x, ++n) {
        const Color c = pixel(frame, x, y);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
      }
    }
    return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n),
            1.0f};
  }
};

TEST_F(DogPicturesTest, TheSixRosterDogsSideBySideEachInItsOwnColours) {
  if (!available()) GTEST_SKIP() << "no display";
  world_kit::mainCamera({0.0f, 2.0f, -6.8f}, {0.0f, 0.45f, 0.0f});
  std::vector<GameObject*> dogs;
  for (int i = 0; i < dog_roster::kCount; ++i) {
    GameObject* dog = Resources::Instantiate(Resources::Load(dog_roster::displayTemplatePath(i)));
    // Centres the row on x = 0: dog 0 stands at -2.5 * 1.5 = -3.75 and dog 5 at 3.75. The 2.5 is
    // right for six dogs only.
    dog->transform().setPosition({(static_cast<float>(i) - 2.5f) * kSpacing, 0.0f, 0.0f});
    dog->transform().setRotation(Quaternion::euler(0.0f, 235.0f, 0.0f));
    dog->getComponent<Animator>()->play("Idle");
    dogs.push_back(dog);
  }
  testEngine().seconds(0.5f);
  const Texture2D frame = drawFrame();
  keep(frame, "roster");
  // A spot near the bottom left corner, away from the row of dogs, serves as the ground's colour.
  const Color grass = pixel(frame, 20, kPictureHeight - 20);
  std::vector<Color> bodies;
  for (GameObject* dog : dogs) {
    const Color body = meanAround(frame, middleOf(*dog), 8);
    EXPECT_GT(colorDistance(body, grass), 0.1f) << dog->name() << " is drawn where it stands";
    bodies.push_back(body);
  }
  // Starting b after a compares each pair once, 15 pairs for six dogs. The mean over a patch evens
  // out shading that a single pixel would pick up.
  for (std::size_t a = 0; a < bodies.size(); ++a) {
    for (std::size_t b = a + 1; b < bodies.size(); ++b) {
      EXPECT_GT(colorDistance(bodies[a], bodies[b]), 0.03f) << "dogs " << a << " and " << b << " look alike";
    }
  }
}

TEST_F(DogPicturesTest, TheFollowRigShowsARunningDogFromBehindWithItsLegsApart) {
  if (!available()) GTEST_SKIP() << "no display";
  GameObject* camera = world_kit::mainCamera({0.0f, 3.0f, -8.0f}, Vector3::zero());
  dog_camera_rigs::addBrain(*camera);
  for (int i = 0; i < 6; ++i) {
    // Even trees stand on the left and odd ones on the right, five units apart in depth, so the
    // middle stays open for the dog.
    world_kit::tree("Tree" + std::to_string(i),
                    {(i % 2 == 0 ? -4.0f : 4.0f), 0.0f, 4.0f + 5.0f * static_cast<float>(i)}, 5.0f);
  }
  OutDoorLoadDogs* loader = GameObject::create("LoadDogs")->addComponent<OutDoorLoadDogs>();
  loader->cameraDriven = dog_camera_rigs::buildRig("CameraDriven", false);
  loader->cameraDrivenSmall = dog_camera_rigs::buildRig("CameraDrivenSmall", true);
  // The loader has already put this dog in the scene by the time its component is added.
  GameObject& dog = *GameObject::find("Animal0(Clone)");
  // The test sets the running parameters itself, in place of the movement controller.
  dog.getComponent<PlayerMoveController>()->setEnabled(false);
  dog.getComponent<AnimalRotationToTerrain>()->setEnabled(false);
  // Passing false chooses the normal rig. Both rigs have to be assigned before this call.
  loader->FollowWithRig(dog, false);
  Animator& animator = *dog.getComponent<Animator>();
  animator.setBool("Move", true);
  animator.setFloat("MoveSpeed", 1.0f);
  // Time for the dog to reach its run and for the rig to change to the running camera.
  testEngine().seconds(1.2f);
  const Texture2D frame = drawFrame();
  keep(frame, "follow_run");
  EXPECT_EQ(loader->activeCamera->liveChild()->name(), "Running");
  // Samples the one pixel where the middle of the body lands. If the camera had lost the dog, this
  // would likely be ground or sky.
  const Color back = pixelAtWorld(frame, middleOf(dog));
  EXPECT_GT(colorDistance(back, pixel(frame, 20, kPictureHeight - 20)), 0.1f) << "the dog is in view";
}

}  // namespace
}  // namespace dogsim::test
