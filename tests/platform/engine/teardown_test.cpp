#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "support/recorder.h"
#include "support/test_engine.h"

namespace dogsim {
namespace {

using test::Recorder;
using Calls = std::vector<std::string>;

// Leaves something behind when it goes: a new object, either as a root of
// the scene or under its own (dying) object.
struct Spawner : Behaviour {
  Spawner(Calls& callLog, bool spawnUnderItself) : calls(callLog), underItself(spawnUnderItself) {}
  void OnDestroy() override {
    Transform* parent = underItself ? &transform() : nullptr;
    GameObject::create("Leftover", parent)->addComponent<Recorder>(calls, "leftover");
  }
  Calls& calls;
  bool underItself;
};

TEST(Teardown, ObjectMadeUnderADyingObjectGoesWithIt) {
  Calls calls;
  {
    test::TestEngine t;
    GameObject* dying = GameObject::create("Dying");
    dying->addComponent<Spawner>(calls, true);
    Object::Destroy(dying);
    t.frames(3);
    EXPECT_EQ(GameObject::find("Leftover"), nullptr);
    // It never woke, so it has nothing to pair an OnDisable or OnDestroy with.
    EXPECT_EQ(test::countOf(calls, "leftover:Awake"), test::countOf(calls, "leftover:OnDestroy"));
    EXPECT_EQ(test::countOf(calls, "leftover:OnEnable"), test::countOf(calls, "leftover:OnDisable"));
    EXPECT_EQ(test::countOf(calls, "leftover:Update"), 0);
  }
}

TEST(Teardown, ObjectMadeWhileTheOldSceneIsTornDownMovesToTheNewOne) {
  Calls calls;
  {
    test::TestEngine t;
    SceneManager& sm = t.engine().scenes();
    sm.registerScene("Home",
                     [&](Scene&) { GameObject::create("Dying")->addComponent<Spawner>(calls, false); });
    sm.registerScene("Map",
                     [&](Scene&) { GameObject::create("MapThing")->addComponent<Recorder>(calls, "map"); });
    SceneManager::LoadScene("Home");
    t.frames(1);
    SceneManager::LoadScene("Map");
    t.frames(3);
    GameObject* leftover = GameObject::find("Leftover");
    ASSERT_NE(leftover, nullptr);
    EXPECT_EQ(leftover->scene()->name(), "Map");
    EXPECT_GT(test::countOf(calls, "leftover:Update"), 0);
    EXPECT_GT(test::countOf(calls, "map:Update"), 0);

    SceneManager::LoadScene("Map");
    t.frames(2);
    EXPECT_EQ(GameObject::find("Leftover"), nullptr);
    EXPECT_EQ(test::countOf(calls, "leftover:OnDisable"), 1);
    EXPECT_EQ(test::countOf(calls, "leftover:OnDestroy"), 1);
  }
}

}  // namespace
}  // namespace dogsim
