#include "platform/engine/resources.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "support/test_engine.h"
#include "support/vector_expect.h"

namespace dogsim {
namespace {

TEST(Resources, LoadAllKeepsRegistrationOrderWithinTheFolder) {
  test::TestEngine t;
  Resources& r = t.engine().resources();
  for (const char* path :
       {"OutDoor/Dog2", "OutDoor/Dog10", "Other/Dog3", "OutDoor/Sub/Dog4", "OutDoor/Dog1"}) {
    r.registerTemplate(path, [](GameObject&) {});
  }
  std::vector<std::string> names;
  for (const Template* tpl : Resources::LoadAll("OutDoor")) names.push_back(tpl->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Dog2", "Dog10", "Dog1"}));
  EXPECT_TRUE(Resources::LoadAll("Missing").empty());
}

TEST(Resources, ExistsForTemplatesAndSprites) {
  test::TestEngine t;
  t.engine().resources().registerTemplate("PetCare/PetCareHUD", [](GameObject&) {});
  t.engine().resources().add("Icons/Bone", std::make_shared<Sprite>(Sprite{"Bone", nullptr, {}}));
  EXPECT_TRUE(Resources::Exists("PetCare/PetCareHUD"));
  EXPECT_TRUE(Resources::Exists("Icons/Bone"));
  EXPECT_NE(Resources::LoadAsset<Sprite>("Icons/Bone"), nullptr);
  EXPECT_FALSE(Resources::Exists("PetCare/Missing"));
  EXPECT_EQ(Resources::Load("PetCare/Missing"), nullptr);
  EXPECT_EQ(Resources::Instantiate(nullptr), nullptr);
}

TEST(Resources, CopiesAreNamedAfterTheTemplate) {
  test::TestEngine t;
  t.engine().resources().registerTemplate(
      "FX/CoinBurst", [](GameObject& root) { GameObject::create("Spark", &root.transform()); });
  GameObject* copy = Resources::Instantiate(Resources::Load("FX/CoinBurst"));
  EXPECT_EQ(copy->name(), "CoinBurst(Clone)");
  EXPECT_NE(copy->transform().find("Spark"), nullptr);
}

TEST(Resources, InstantiateKeepsLocalOrWorldPlacementUnderAParent) {
  test::TestEngine t;
  t.engine().resources().registerTemplate("Props/Box", [](GameObject& root) {
    root.transform().setLocalPosition({1, 0, 0});
  });
  GameObject* parent = GameObject::create("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setLocalScale({2, 2, 2});

  GameObject* local = Resources::Instantiate(Resources::Load("Props/Box"), &parent->transform(), false);
  GameObject* world = Resources::Instantiate(Resources::Load("Props/Box"), &parent->transform(), true);

  EXPECT_TRUE(test::near(local->transform().localPosition(), {1, 0, 0}));
  EXPECT_TRUE(test::near(local->transform().position(), {12, 0, 0}));
  EXPECT_TRUE(test::near(world->transform().position(), {1, 0, 0}));
  EXPECT_TRUE(test::near(world->transform().lossyScale(), {1, 1, 1}));
}

}  // namespace
TEST(Resources, ALazyAssetIsMadeOnItsFirstLookUpOnly) {
  test::TestEngine t;
  Resources& r = t.engine().resources();
  int loads = 0;
  r.addLazy<int>("Numbers/Seven", [&] {
    ++loads;
    return std::make_shared<int>(7);
  });
  r.addLazy<int>("Numbers/Missing", [&] {
    ++loads;
    return std::shared_ptr<int>();
  });
  EXPECT_EQ(loads, 0);
  ASSERT_NE(r.find<int>("Numbers/Seven"), nullptr);
  EXPECT_EQ(*r.find<int>("Numbers/Seven"), 7);
  EXPECT_EQ(r.find<int>("Numbers/Missing"), nullptr);
  EXPECT_EQ(r.find<int>("Numbers/Missing"), nullptr);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(r.find<float>("Numbers/Seven"), nullptr);
}

}  // namespace dogsim
