/*
 * Runs the group spawner in a real engine: each case places one spawner template under an area
 * object, runs frames and reads the spawner's object list to see which animals were created,
 * hidden, removed or replaced. Visibility is driven by pitching the fixture's overhead camera, and
 * a turn shows its effect only after a further frame has run. Raw pointers saved from the list act
 * as identities that tell returning animals from new ones.
 */
#include "world/spawn_animals.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "wild_animal_fixture.h"

namespace dogsim::test {
namespace {

class Spawner : public WildAnimalFixture {
 protected:
  // No frame runs in here, so a test can still change the spawner's fields before its first
  // update.
  SpawnAnimals& Place(const char* templatePath, Vector3 at) {
    GameObject* area = GameObject::create("Area");
    GameObject* spawner =
        Resources::Instantiate(Resources::Load(templatePath), at, Quaternion::identity(), &area->transform());
    return *spawner->getComponent<SpawnAnimals>();
  }
  // The fixture's camera looks straight down at pitch 90. Pitch -90 points it at the sky, which
  // puts the whole floor behind it.
  void LookAway() { camera->transform().setEulerAngles({-90.0f, 0.0f, 0.0f}); }
  void LookBack() { camera->transform().setEulerAngles({90.0f, 0.0f, 0.0f}); }
  static std::set<GameObject*> Listed(const SpawnAnimals& spawner) {
    std::set<GameObject*> out;
    for (const Ref<GameObject>& o : spawner._SpawnedObjects) out.insert(o.get());
    return out;
  }
  // An empty list also passes, so the callers check the list's size or contents as well.
  static bool AllActive(const SpawnAnimals& spawner, bool active) {
    return std::all_of(spawner._SpawnedObjects.begin(), spawner._SpawnedObjects.end(),
                       [active](const Ref<GameObject>& o) { return o->activeSelf() == active; });
  }
};

TEST_F(Spawner, InViewAGroupOfThreeComesAroundTheSpawnerAsItsSiblings) {
  SpawnAnimals& spawner = Place("World/Spawners/Boar", {10.0f, 0.0f, 10.0f});
  Steps(1);
  ASSERT_EQ(spawner._SpawnedObjects.size(), 3u);
  for (const Ref<GameObject>& o : spawner._SpawnedObjects) {
    ASSERT_NE(o.get(), nullptr);
    EXPECT_EQ(o->transform().parent(), spawner.transform().parent());
    const Vector3 offset = o->transform().position() - spawner.transform().position();
    // Height is left out: only the horizontal distance is held to 8, with half a unit to spare.
    EXPECT_LE(std::hypot(offset.x, offset.z), 8.0f + 0.5f);
    auto* animal = o->getComponent<SceneWildAnimalAction>();
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->spawn.get(), &spawner);
  }
}

TEST_F(Spawner, OutOfViewItsAnimalsHideAndTheSameComeBackInView) {
  SpawnAnimals& spawner = Place("World/Spawners/Deer", {-10.0f, 0.0f, 5.0f});
  Steps(1);
  const std::set<GameObject*> first = Listed(spawner);
  ASSERT_EQ(first.size(), 3u);
  LookAway();
  Steps(1);
  EXPECT_TRUE(AllActive(spawner, false));
  LookBack();
  Steps(1);
  EXPECT_TRUE(AllActive(spawner, true));
  EXPECT_EQ(Listed(spawner), first);
}

TEST_F(Spawner, OnceAllItsAnimalsAreKilledAndClearedItSpawnsAnewInView) {
  SpawnAnimals& spawner = Place("World/Spawners/Fox", {0.0f, 0.0f, -10.0f});
  Steps(1);
  const std::set<GameObject*> first = Listed(spawner);
  ASSERT_EQ(first.size(), 3u);
  // The loop walks the saved set and not the live list, so a spawner that changes its list cannot
  // upset the iteration.
  for (GameObject* o : first) o->getComponent<SceneWildAnimalAction>()->getDamaged(DamageValues({}, 1000.0f));
  Steps(1);
  EXPECT_EQ(spawner._SpawnedObjects.size(), 3u) << "the bodies stay while in view";
  LookAway();
  Steps(2);
  EXPECT_TRUE(spawner._SpawnedObjects.empty());
  LookBack();
  Steps(1);
  ASSERT_EQ(spawner._SpawnedObjects.size(), 3u);
  // Three animals alone would not prove a new group; none of them may be one of the first three.
  for (const Ref<GameObject>& o : spawner._SpawnedObjects) EXPECT_FALSE(first.contains(o.get()));
}

TEST_F(Spawner, ADeadAnimalOutOfViewOfItsOwnIsRemovedFromItsSpawnersList) {
  SpawnAnimals& spawner = Place("World/Spawners/Boar", {0.0f, 0.0f, 0.0f});
  // Set before the first frame. With hiding on, the two survivors would be inactive once the
  // camera turns away, and the check for active objects below would fail.
  spawner.HideInvisible = false;
  Steps(1);
  ASSERT_EQ(spawner._SpawnedObjects.size(), 3u);
  auto* dead = spawner._SpawnedObjects.front()->getComponent<SceneWildAnimalAction>();
  dead->getDamaged(DamageValues({}, 1000.0f));
  LookAway();
  Steps(2);
  EXPECT_EQ(spawner._SpawnedObjects.size(), 2u);
  EXPECT_TRUE(AllActive(spawner, true)) << "without HideInvisible the living stay";
  for (const Ref<GameObject>& o : spawner._SpawnedObjects) {
    // The survivors' objects stay active while their action component is switched off, so both
    // flags have to be checked.
    EXPECT_FALSE(o->getComponent<SceneWildAnimalAction>()->enabled()) << "paused out of view";
  }
}

}  // namespace
}  // namespace dogsim::test
