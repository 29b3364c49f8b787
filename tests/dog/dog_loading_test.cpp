/*
 * Checks which dog figure an outing loads, what coat it wears and what gets connected to it. The
 * tests store the chosen dog and any trial state, then wake a loader that puts an instance of the
 * matching template under a spawn point. The material changer on that dog paints the coat, ends a
 * trial by restoring an owned dog, and listens for later dog changes. Other tests cover the
 * cameras, ambient sound and marker tied to the dog, the edition with one shared scaled model, and
 * the price and unlock rules.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/player_prefs_key.h"
#include "dog/change_materials.h"
#include "dog/character_info.h"
#include "dog/coat_skin.h"
#include "dog/load_partner.h"
#include "dog/out_door_load_dogs.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/camera/state_driven_camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/player_prefs.h"
#include "support/test_engine.h"
#include "world/ambient_sound_manager.h"
#include "world/navigation_marker.h"

namespace dogsim {
namespace {

// The position in this list is the dog's number, and the colours all differ, so a coat colour
// tells which dog is being worn. Its length must stay equal to kDogs, because the templates below
// index it up to kDogs - 1.
const Color kCoats[] = {Color::hex(0xE0A458), Color::hex(0x3E2723), Color::hex(0xFFFFFF),
                        Color::hex(0x9E9E9E), Color::hex(0xD84315), Color::hex(0x212121)};
constexpr int kDogs = 6;

/// A dog figure as the templates hold it: a coat shape on a "Figure" object
/// with its skin, and the material changer on the root with every coat.
void buildDog(GameObject& root, int index) {
  root.addComponent<Animator>();
  GameObject* figure = GameObject::create("Figure", &root.transform());
  GameObject* body = GameObject::create("Body", &figure->transform());
  // The figure starts in the coat of its own index, while the changer holds all of them. A test
  // can therefore tell a repaint from the starting look when the stored dog differs from that
  // index.
  MeshRenderer* coat = body->addComponent<MeshRenderer>(Material::colored(kCoats[index]));
  figure->addComponent<CoatSkin>()->renderers = {coat};
  ChangeMaterials* changer = root.addComponent<ChangeMaterials>();
  for (Color c : kCoats) changer->materials.push_back(Material::colored(c));
  changer->playerSkin = figure->getComponent<CoatSkin>();
}

// The product name is the only option set; the loader's choice between numbered templates and one
// shared, scaled template follows from it.
EngineOptions edition(const char* productName) {
  EngineOptions options;
  options.productName = productName;
  return options;
}

class DogLoadingTest : public ::testing::Test {
 protected:
  explicit DogLoadingTest(const char* productName = "Brindoc") : t(edition(productName)) {
    Resources& r = t.engine().resources();
    for (int i = 0; i < kDogs; ++i) {
      // The index is captured by value because the builder runs later, when the template is
      // instantiated and the loop variable is gone.
      r.registerTemplate("OutDoor/Animal" + std::to_string(i), [i](GameObject& root) { buildDog(root, i); });
    }
    // The shared model starts in coat 0, so any other coat on it must have been painted by the
    // changer.
    r.registerTemplate("OutDoor/Animal", [](GameObject& root) { buildDog(root, 0); });
    r.registerTemplate("OutDoor/Partner", [](GameObject&) {});
    r.registerTemplate("OutDoor/UI", [](GameObject&) {});
  }

  /// The map's spawn point and its loader, configured before it wakes.
  OutDoorLoadDogs& openMap(const std::function<void(OutDoorLoadDogs&)>& configure = {}) {
    // Stored dog and trial values must be set before this call, since the dog is made during it.
    // The spawn point exists before the build bracket opens, so that the loader can be pointed at
    // it.
    spawn = GameObject::create("PlayerParent");
    spawn->transform().setPosition({4.0f, 1.0f, -2.0f});
    t.engine().beginBuild();
    OutDoorLoadDogs* loader = GameObject::create("LoadDogs")->addComponent<OutDoorLoadDogs>();
    loader->playerParent = &spawn->transform();
    if (configure) configure(*loader);
    t.engine().endBuild();
    t.frames(1);
    return *loader;
  }

  // The loaded dog is the first child of the spawn point, or null when none was made. It needs
  // openMap to have run, because spawn is null until then.
  GameObject* dog() const {
    return spawn->transform().childCount() > 0 ? &spawn->transform().getChild(0)->gameObject() : nullptr;
  }
  Color coatOf(const GameObject& d) const {
    return d.transform().findDeep("Body")->gameObject().getComponent<MeshRenderer>()->material.color;
  }

  test::TestEngine t;
  GameObject* spawn = nullptr;
};

TEST_F(DogLoadingTest, TheStoredDogIsMadeFromItsOwnTemplateAtTheSpawnPoint) {
  PlayerPrefs::setInt("CurrentDog", 3);
  openMap([](OutDoorLoadDogs& l) {
    l.ScalePlayer = true;
    // The scale is requested here but must have no effect under this product name, so the dog
    // stays at one.
    l.playerScale = 0.5f;
  });
  ASSERT_NE(dog(), nullptr);
  EXPECT_EQ(dog()->name(), "Animal3(Clone)");
  EXPECT_EQ(dog()->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(dog()->transform().localRotation(), Quaternion::identity());
  EXPECT_EQ(dog()->transform().localScale(), Vector3::one()) << "only the scaled edition scales";
  EXPECT_EQ(coatOf(*dog()), kCoats[3]);
}

TEST_F(DogLoadingTest, ATrialDogPlaysTheOutingThatEndsItsTrialAndKeepsItsCoatWhenShownAgain) {
  PlayerPrefs::setInt("CurrentDog", 5);
  // State 1 counts as owned, so dog 2 may be restored after the trial; being restored raises its
  // state to 2.
  PlayerPrefs::setInt("StateDog_2", 1);
  PlayerPrefsKey::TrialDogIndex = 5;
  PlayerPrefsKey::PreviousSelectedDogIndex = 2;
  openMap();
  ASSERT_NE(dog(), nullptr);
  // The figure is still dog 5 although the store already says 2: the template is chosen before the
  // trial is ended, and both trial indexes go back to -1.
  EXPECT_EQ(dog()->name(), "Animal5(Clone)");
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", 0), 2);
  EXPECT_EQ(PlayerPrefs::getInt("StateDog_2", 0), 2);
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
  EXPECT_EQ(PlayerPrefsKey::PreviousSelectedDogIndex, -1);
  EXPECT_TRUE(t.log().contains("试用结束，恢复之前选中的角色: 2"));
  EXPECT_EQ(coatOf(*dog()), kCoats[5]);

  // Hiding and showing the dog tells the dog-change listeners the stored dog.
  PlayerPrefsKey::onPlayerChangeDelegate.raise(PlayerPrefs::getInt("CurrentDog", 0));
  EXPECT_EQ(coatOf(*dog()), kCoats[5]) << "the trial dog keeps its own looks for the whole outing";
}

TEST_F(DogLoadingTest, ATrialWithoutAnEarlierDogFallsBackToTheFirstDog) {
  PlayerPrefs::setInt("CurrentDog", 4);
  // No earlier dog is given, so the trial ends on dog 0. The last check makes sure the unset index
  // -1 was not used to build a state key.
  PlayerPrefsKey::TrialDogIndex = 4;
  openMap();
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", -1), 0);
  EXPECT_EQ(PlayerPrefs::getInt("StateDog_0", 0), 2);
  EXPECT_FALSE(PlayerPrefs::hasKey("StateDog_-1"));
}

TEST_F(DogLoadingTest, ATrialNeverEndsOnADogThePlayerDoesNotOwn) {
  PlayerPrefs::setInt("CurrentDog", 4);
  PlayerPrefsKey::TrialDogIndex = 4;
  // Dog 3 has no stored state, which reads as 0 and means not owned. Restoring it would hand out a
  // locked dog, so dog 0 is selected instead and the refusal is logged.
  PlayerPrefsKey::PreviousSelectedDogIndex = 3;
  openMap();
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", -1), 0);
  EXPECT_EQ(PlayerPrefs::getInt("StateDog_3", 0), 0) << "the locked dog stays locked";
  EXPECT_EQ(PlayerPrefs::getInt("StateDog_0", 0), 2);
  EXPECT_TRUE(t.log().containsFragment("the dog chosen before the trial, 3, is not owned"));
}

TEST_F(DogLoadingTest, ADogChangeDuringAnOrdinaryOutingRecolours) {
  PlayerPrefs::setInt("CurrentDog", 1);
  openMap();
  PlayerPrefsKey::PlayerChange(4);
  EXPECT_EQ(coatOf(*dog()), kCoats[4]);
  // Only coats 0 to 5 exist, so 9 is out of range: the changer must keep coat 4 and log it instead
  // of reading past the list.
  PlayerPrefsKey::onPlayerChangeDelegate.raise(9);
  EXPECT_EQ(coatOf(*dog()), kCoats[4]) << "a dog without a coat changes nothing";
  EXPECT_TRUE(t.log().containsFragment("no coat for dog 9"));
}

TEST_F(DogLoadingTest, AMissingTemplateIsLoggedAndMakesNoDog) {
  // Templates are registered for dogs 0 to 5 only, so number 8 finds nothing and the spawn point
  // stays empty.
  PlayerPrefs::setInt("CurrentDog", 8);
  openMap();
  EXPECT_EQ(dog(), nullptr);
  EXPECT_TRUE(t.log().contains("OutDoorLoadDogs: no dog template 'OutDoor/Animal8'"));
}

TEST_F(DogLoadingTest, ASingleFollowCameraFollowsTheDogAndTheUiComesUnderTheLoader) {
  // The camera is created before the map opens so that the loader already holds it when it makes
  // the dog.
  VirtualCamera* follower = GameObject::create("ThirdPersonCamera")->addComponent<VirtualCamera>();
  OutDoorLoadDogs& loader = openMap([&](OutDoorLoadDogs& l) {
    l.ThirdPersonCamera = follower;
    l.isLoadUI = true;
  });
  EXPECT_EQ(follower->follow.get(), &dog()->transform());
  ASSERT_EQ(loader.transform().childCount(), 1);
  EXPECT_EQ(loader.transform().getChild(0)->gameObject().name(), "UI(Clone)");
}

TEST_F(DogLoadingTest, TheAmbientSoundHearsFromTheDogAndTheDogsMarkerSeesThroughThePlayerCamera) {
  t.engine().resources().registerTemplate("OutDoor/Animal6", [](GameObject& root) {
    // Dog 6 lies past the end of kCoats, so its figure is built with coat 0; only the marker below
    // it matters here.
    buildDog(root, 0);
    GameObject::create("Markers", &root.transform())->addComponent<NavigationMarker>();
  });
  PlayerPrefs::setInt("CurrentDog", 6);
  auto* ambient = GameObject::create("Ambient")->addComponent<AmbientSoundManager>();
  auto* camera = GameObject::create("PlayerCamera")->addComponent<Camera>();
  openMap([&](OutDoorLoadDogs& l) {
    l.am = ambient;
    l.playerCamera = camera;
  });
  ASSERT_NE(dog(), nullptr);
  EXPECT_EQ(ambient->player.get(), &dog()->transform());
  EXPECT_EQ(dog()->getComponentInChildren<NavigationMarker>()->playerCamera.get(), camera);
}

TEST(OutDoorLoadDogs, TheRigForTheDogsSizeFollowsItAndTheOtherIsSwitchedOff) {
  // Each round gets a fresh engine, so the rig switched on for one size cannot influence the check
  // for the other.
  for (bool small : {false, true}) {
    test::TestEngine t(edition("Brindoc"));
    t.engine().resources().registerTemplate("OutDoor/Animal0", [](GameObject& root) { buildDog(root, 0); });
    StateDrivenCamera* normal = GameObject::create("CameraDriven")->addComponent<StateDrivenCamera>();
    StateDrivenCamera* little = GameObject::create("CameraDrivenSmall")->addComponent<StateDrivenCamera>();
    // Both rigs start switched off, so finding the chosen one active shows that something turned
    // it on.
    normal->gameObject().setActive(false);
    little->gameObject().setActive(false);
    GameObject* spawn = GameObject::create("PlayerParent");
    t.engine().beginBuild();
    OutDoorLoadDogs* loader = GameObject::create("LoadDogs")->addComponent<OutDoorLoadDogs>();
    loader->playerParent = &spawn->transform();
    loader->cameraDriven = normal;
    loader->cameraDrivenSmall = little;
    t.engine().endBuild();
    t.frames(1);
    GameObject& dog = spawn->transform().getChild(0)->gameObject();
    // The size is passed in directly, which lets the same figure test both branches without
    // needing a small dog. The chosen rig must follow, look at and take its animation state from
    // the dog.
    StateDrivenCamera* chosen = loader->FollowWithRig(dog, small);
    StateDrivenCamera* other = small ? normal : little;
    ASSERT_EQ(chosen, small ? little : normal);
    EXPECT_TRUE(chosen->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    EXPECT_EQ(chosen->follow.get(), &dog.transform());
    EXPECT_EQ(chosen->lookAt.get(), &dog.transform());
    EXPECT_EQ(chosen->animatedTarget.get(), dog.getComponent<Animator>());
    EXPECT_EQ(loader->activeCamera.get(), chosen);
  }
}

class ScaledEditionTest : public DogLoadingTest {
 protected:
  // Passing another product name reruns the whole fixture setup as the edition that uses the
  // shared templates.
  ScaledEditionTest() : DogLoadingTest("Quorvel") {}
};

TEST_F(ScaledEditionTest, DogsAndPartnersShareOneTemplateAndAreScaled) {
  PlayerPrefs::setInt("CurrentDog", 3);
  PlayerPrefs::setInt("StateDog_1", 2);
  PlayerPrefsKey::TrialDogIndex = 3;
  PlayerPrefsKey::PreviousSelectedDogIndex = 1;
  openMap([](OutDoorLoadDogs& l) {
    l.ScalePlayer = true;
    l.playerScale = 0.5f;
  });
  EXPECT_EQ(dog()->name(), "Animal(Clone)");
  EXPECT_EQ(dog()->transform().localScale(), Vector3::one() * 0.5f);
  // The trial dog's number reaches the shared model only as a coat: it starts in coat 0 and must
  // end in coat 3, although the store has already returned to dog 1.
  EXPECT_EQ(coatOf(*dog()), kCoats[3]) << "the shared model wears the trial dog's coat";
  EXPECT_EQ(PlayerPrefs::getInt("CurrentDog", 0), 1)
      << "the material changer ends the trial in every edition";

  Transform* left = &GameObject::create("SpotLeft")->transform();
  Transform* right = &GameObject::create("SpotRight")->transform();
  LoadPartner* partners = GameObject::create("Partners")->addComponent<LoadPartner>();
  // The partner loader gets its spots after the component is added and before the next frame,
  // which is when the partners are expected to appear, one under each spot.
  partners->partnerTrans = {left, right};
  partners->ScalePlayer = true;
  partners->playerScale = 0.5f;
  t.frames(1);
  for (Transform* spot : {left, right}) {
    ASSERT_EQ(spot->childCount(), 1);
    EXPECT_EQ(spot->getChild(0)->gameObject().name(), "Partner(Clone)");
    EXPECT_EQ(spot->getChild(0)->localScale(), Vector3::one() * 0.5f);
  }
}

TEST(ChangeMaterials, DogsFromTheSecondModelsFirstIndexOnWearThatModel) {
  test::TestEngine t;
  GameObject* root = GameObject::create("Dog");
  auto skin = [&](const char* name, Color c) {
    GameObject* model = GameObject::create(name, &root->transform());
    GameObject* body = GameObject::create("Body", &model->transform());
    CoatSkin* s = model->addComponent<CoatSkin>();
    s->renderers = {body->addComponent<MeshRenderer>(Material::colored(c))};
    return s;
  };
  // Both models start black, so a matching coat colour afterwards can only come from the changer.
  CoatSkin* first = skin("Model", Color::black());
  CoatSkin* second = skin("Model1", Color::black());
  ChangeMaterials* changer = root->addComponent<ChangeMaterials>();
  for (Color c : kCoats) changer->materials.push_back(Material::colored(c));
  changer->playerSkin = first;
  changer->playerSkin1 = second;
  // Dogs 4 and up wear the second model, lower numbers the first. The coat is still looked up by
  // the full dog number, so dog 4 uses coat 4 and not the second model's coat 0.
  changer->skin2Id = 4;
  t.frames(1);
  // The order starts below the limit, crosses it, stays above it and comes back, so switching is
  // tested in both directions.
  for (int id : {1, 4, 5, 0}) {
    PlayerPrefsKey::PlayerChange(id);
    CoatSkin* worn = id >= 4 ? second : first;
    CoatSkin* spare = id >= 4 ? first : second;
    EXPECT_TRUE(worn->gameObject().activeSelf()) << id;
    EXPECT_FALSE(spare->gameObject().activeSelf()) << id;
    EXPECT_EQ(worn->renderers[0]->material.color, kCoats[id]) << id;
  }
  Object::Destroy(root);
  // Destruction takes effect by the end of this frame. The change raised after it must reach no
  // listener, or it would call into a dead object.
  t.frames(1);
  PlayerPrefsKey::PlayerChange(2);
  EXPECT_TRUE(PlayerPrefsKey::onPlayerChangeDelegate.empty()) << "a destroyed changer stops listening";
}

TEST(CharacterInfo, PriceUnlockAndAffordabilityFollowFreeAndStoredUnlocks) {
  test::TestEngine t;
  struct Case {
    bool isFree;
    int price;
    int coins;
    int expectedPrice;
    bool affordable;
  };
  // Being free lowers the price to 0 whatever is stored, and coins equal to the price are enough.
  // With -1 coins even a free dog is refused, because -1 is less than 0.
  const Case cases[] = {{false, 300, 250, 300, false},
                        {false, 300, 300, 300, true},
                        {true, 300, 0, 0, true},
                        {true, 300, -1, 0, false}};
  for (const Case& c : cases) {
    CharacterInfo* info = GameObject::create("Dog")->addComponent<CharacterInfo>();
    info->isFree = c.isFree;
    info->price = c.price;
    EXPECT_EQ(info->GetPrice(), c.expectedPrice);
    EXPECT_EQ(info->CanAfford(c.coins), c.affordable) << c.coins << " coins";
    EXPECT_EQ(info->IsUnlocked(), c.isFree);
  }
  CharacterInfo* husky = GameObject::create("Husky")->addComponent<CharacterInfo>();
  // The id becomes part of the storage key, so the unlock is kept per character, and a stored 1
  // unlocks a dog that is not free.
  husky->characterId = "husky";
  EXPECT_FALSE(husky->IsUnlocked());
  husky->Unlock();
  EXPECT_EQ(PlayerPrefs::getInt("Character_husky_Unlocked", 0), 1);
  EXPECT_TRUE(husky->IsUnlocked());
}

}  // namespace
}  // namespace dogsim
