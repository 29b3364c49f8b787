/*
 * Tests two kinds of door: one that swings open by itself when the dog comes near and closes after
 * it has left, and simple ones worked by a click. The first fixture builds a trigger volume with a
 * hinge and counts the open and close notices; the second adds a camera, so that clicks can be
 * aimed at the door on screen. Doors are configured before their first frame, and the tests then
 * step frames and compare flags, notices and the angle of the leaf.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/physics/box_collider.h"
#include "support/world_fixture.h"
#include "world/open_door.h"
#include "world/open_door_inverse.h"
#include "world/v_simple_door.h"

namespace dogsim::test {
namespace {

class SwingDoor : public WorldFixture {
 protected:
  // The trigger reaches 2 m from the door along X and Z and from the floor up to 2 m. The door is
  // handed its hinge but not the obstacle, which is only placed below the hinge for the door to
  // find.
  SwingDoor() {
    GameObject* object = GameObject::create("Door");
    auto* volume = object->addComponent<BoxCollider>();
    volume->setSize({4.0f, 2.0f, 4.0f});
    volume->setCenter({0.0f, 1.0f, 0.0f});
    volume->setIsTrigger(true);
    hinge = &GameObject::create("Hinge", &object->transform())->transform();
    hinge->setLocalPosition({-1.0f, 0.0f, 0.0f});
    GameObject::create("Obstacle", hinge)->addComponent<NavMeshObstacle>();
    door = object->addComponent<vSimpleDoor>();
    door->pivot = hinge;
    door->onOpen.add([this] { ++opened; });
    door->onClose.add([this] { ++closed; });
    t.engine().scenes().registerScene("LoadScreen", [this](Scene&) { ++loadScreenBuilds; });
  }
  /// The dog stands at `where` until the door is open, then goes far away.
  void OpenThenLeave(Vector3 where) {
    SpawnDog(where);
    Steps(40);
    ASSERT_TRUE(door->isOpen);
    // 20 m away is far outside the trigger, so the door sees the dog leave.
    dog->transform().setPosition({0.0f, 0.0f, 20.0f});
  }

  Transform* hinge = nullptr;
  vSimpleDoor* door = nullptr;
  int opened = 0;
  int closed = 0;
  int loadScreenBuilds = 0;
};

// The angle is the hinge's turn about Y in degrees. It is positive for a dog on the +Z side and
// negative for one behind, so the leaf swings away from the dog either way.
struct SideCase {
  const char* where;
  Vector3 dog;
  float hingeAngle;
  bool opens;
  // GoogleTest finds this function by itself and prints the case by its name instead of its raw
  // bytes.
  friend void PrintTo(const SideCase& c, std::ostream* os) { *os << c.where; }
};

class SwingDoorSides : public SwingDoor, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SwingDoorSides, OpensAwayFromTheDogAndNotForADogBesideIt) {
  const SideCase& c = GetParam();
  SpawnDog(c.dog);
  Steps(50);
  EXPECT_EQ(door->isOpen, c.opens) << c.where;
  EXPECT_FLOAT_EQ(door->currentAngle.y, c.hingeAngle) << c.where;
  // Forward turned by an angle a about Y has x = sin(a): 1 for 90 degrees, -1 for -90 and 0 for a
  // shut door. This checks the hinge itself and not just the angle the door reports.
  const Vector3 leaf = hinge->localRotation() * Vector3::forward();
  EXPECT_NEAR(leaf.x, std::sin(c.hingeAngle * 3.14159265f / 180.0f), 1e-3f) << c.where;
  EXPECT_EQ(opened, c.opens ? 1 : 0) << c.where << ": the open notice comes once";
  EXPECT_EQ(door->canOpen, c.opens) << c.where;
}

// The dog beside the door stands at x = 1.5, still inside the trigger's reach of 2 m. The door
// stays shut because of where the dog stands and not because it goes unnoticed.
INSTANTIATE_TEST_SUITE_P(Sides, SwingDoorSides,
                         ::testing::Values(SideCase{"in front", {0.0f, 0.0f, 1.5f}, 90.0f, true},
                                           SideCase{"behind", {0.0f, 0.0f, -1.5f}, -90.0f, true},
                                           SideCase{"beside", {1.5f, 0.0f, 0.2f}, 0.0f, false}));

TEST_F(SwingDoor, ClosesBehindTheDogAfterItsDelay) {
  OpenThenLeave({0.0f, 0.0f, 1.5f});
  ASSERT_TRUE(door->navMeshObstacle);
  EXPECT_TRUE(door->navMeshObstacle->carving);
  // 45 frames fall within the delay; the 40 after them cover the rest of the delay and the swing.
  Steps(45);
  EXPECT_TRUE(door->isOpen) << "it waits a second before it swings";
  Steps(40);
  EXPECT_FALSE(door->isOpen);
  EXPECT_FALSE(door->isInTransition);
  EXPECT_FLOAT_EQ(door->currentAngle.y, 0.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 1);
}

TEST_F(SwingDoor, ADogBackInTheDoorwayStopsTheClosingAndTheDoorOpensAgain) {
  OpenThenLeave({0.0f, 0.0f, 1.5f});
  // 60 frames are past the delay but before the end of the swing. The two assertions below make
  // sure the door really is caught halfway.
  Steps(60);
  ASSERT_TRUE(door->isInTransition);
  ASSERT_LT(door->currentAngle.y, 90.0f);
  dog->transform().setPosition({0.0f, 0.0f, 1.5f});
  // The angle is followed frame by frame, because the final 90 degrees would look the same if the
  // door had first shut completely.
  float lowest = door->currentAngle.y;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    lowest = std::min(lowest, door->currentAngle.y);
  }
  EXPECT_GT(lowest, 0.0f) << "the closing stopped";
  // The close notice comes even though the door never reached zero, and the reopening then gives a
  // second open notice.
  EXPECT_EQ(closed, 1) << "the stop ends the closing";
  EXPECT_TRUE(door->isOpen);
  EXPECT_FLOAT_EQ(door->currentAngle.y, 90.0f);
  EXPECT_EQ(opened, 2);
}

TEST_F(SwingDoor, OpenAndCloseByHandSwingTheDoor) {
  Steps(1);
  door->Open();
  // The second call arrives while the first swing is pending and must start nothing, which the
  // single open notice proves.
  door->Open();
  Steps(30);
  EXPECT_TRUE(door->isOpen);
  EXPECT_EQ(opened, 1);
  door->Close();
  Steps(100);
  EXPECT_FALSE(door->isOpen);
  EXPECT_EQ(closed, 1);
}

TEST_F(SwingDoor, WithoutAHingeItSwitchesItselfOffAndIgnoresTheDog) {
  // The hinge is removed before the door's first frame. The dog is then put where an intact door
  // would open for it.
  door->pivot.reset();
  SpawnDog({0.0f, 0.0f, 1.5f});
  Steps(30);
  EXPECT_FALSE(door->enabled());
  EXPECT_FALSE(door->isOpen);
  EXPECT_EQ(opened, 0);
}

TEST_F(SwingDoor, LoadingThePreviousSceneWithNoneRecordedDoesNothing) {
  Steps(1);
  const std::string scene = SceneManager::activeSceneName();
  door->LoadPreviousScene();
  Steps(2);
  EXPECT_EQ(loadScreenBuilds, 0);
  EXPECT_EQ(SceneManager::activeSceneName(), scene);
  // The scene to load keeps its earlier value, so the call has not even prepared a change.
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "GameScene");
}

TEST_F(SwingDoor, LoadingThePreviousSceneGoesBackThroughTheLoadingScreenOnce) {
  PlayerPrefsKey::_previousScene = "Park";
  door->LoadPreviousScene();
  // Both calls come before any frame runs, so the second has to notice that a load is already
  // under way.
  door->LoadPreviousScene();
  Steps(3);
  EXPECT_EQ(loadScreenBuilds, 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadScreen");
  EXPECT_EQ(PlayerPrefsKey::_sceneToLoad, "Park");
}

/// A simple door 10 m in front of the main camera, clickable.
class ClickDoor : public WorldFixture {
 protected:
  // Works for any door type with a `door` field, so both door classes are tested with the same
  // set-up. The thin solid box is the door's own body, while the larger trigger reaches 2 m
  // towards the dog and 2 m beyond. Click and LeafYaw need the camera and leaf made here, so this
  // must run first.
  template <typename DoorType>
  DoorType* MakeDoor() {
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    camera = cameraObject->addComponent<Camera>();
    GameObject* object = GameObject::create("Door");
    object->transform().setPosition({0.0f, 0.0f, 10.0f});
    object->addComponent<BoxCollider>()->setSize({2.0f, 3.0f, 0.2f});
    auto* volume = object->addComponent<BoxCollider>();
    volume->setSize({4.0f, 3.0f, 4.0f});
    volume->setIsTrigger(true);
    leaf = &GameObject::create("Leaf", &object->transform())->transform();
    auto* simple = object->addComponent<DoorType>();
    simple->door = leaf;
    return simple;
  }
  // Projects the door's position to the screen and presses and releases at that one point before a
  // single frame runs, so the press and the release belong to the same click.
  void Click() {
    const Vector3 at = camera->worldToScreenPoint({0.0f, 0.0f, 10.0f});
    input.pointerDown({at.x, at.y});
    input.pointerUp({at.x, at.y});
    Steps(1);
  }
  // Recovers the yaw from where the turned forward axis points: (1, 0, 0) gives 90 degrees and
  // (-1, 0, 0) gives -90.
  float LeafYaw() const {
    const Vector3 ahead = leaf->localRotation() * Vector3::forward();
    return std::atan2(ahead.x, ahead.z) * 180.0f / 3.14159265f;
  }

  Camera* camera = nullptr;
  Transform* leaf = nullptr;
};

TEST_F(ClickDoor, AClickSwingsItOpenAndAnotherShut) {
  auto* simple = MakeDoor<OpenDoor>();
  Steps(1);
  Click();
  Steps(50);
  EXPECT_TRUE(simple->open);
  EXPECT_NEAR(LeafYaw(), 90.0f, 0.5f);
  // The second click waits until the 50 frames of the first swing have passed, so it reverses a
  // door at rest.
  Click();
  Steps(50);
  EXPECT_FALSE(simple->open);
  EXPECT_NEAR(LeafYaw(), 0.0f, 0.5f);
}

TEST_F(ClickDoor, TheDogAtItOpensIt) {
  auto* simple = MakeDoor<OpenDoor>();
  SpawnDog({0.0f, 0.0f, 8.5f});
  Steps(50);
  EXPECT_TRUE(simple->open);
  EXPECT_NEAR(LeafYaw(), 90.0f, 0.5f);
}

TEST_F(ClickDoor, TheInverseDoorSwingsTheOtherWayAndOnlyOnAClick) {
  auto* simple = MakeDoor<OpenDoor_inverse>();
  // The dog stands exactly where it opens the plain door in the test above, so staying shut is
  // down to the door type.
  SpawnDog({0.0f, 0.0f, 8.5f});
  Steps(50);
  EXPECT_FALSE(simple->open) << "the dog does not open it";
  Click();
  Steps(50);
  EXPECT_NEAR(LeafYaw(), -90.0f, 0.5f);
}

}  // namespace
}  // namespace dogsim::test
