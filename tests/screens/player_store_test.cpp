#include "screens/player_store.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_device.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/player_store_item.h"
#include "support/ad_services_rig.h"
#include "support/test_engine.h"
#include "support/ui_driver.h"

namespace dogsim::test {
namespace {

int State(int dog) { return PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(dog), 0); }
void SetState(int dog, int state) { PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dog), state); }

/// The dog store panel opened on a screen of its own, as the home screen opens it.
class DogStore : public ::testing::Test {
 protected:
  DogStore() {
    rig.initialize();
    registerContent(t.engine());
    t.engine().scenes().registerScene("StoreScreen", [](Scene&) {
      GameObject* canvas = GameObject::create("Canvas");
      canvas->addComponent<Canvas>();
      canvas->addComponent<RectTransform>();
      canvas->addComponent<CanvasScaler>();
      Resources::Instantiate(Resources::Load("Store/PlayerStorePanel"), &canvas->transform());
    });
  }
  void Open(int coins) {
    PlayerPrefs::setInt("GameCoins", coins);
    t.engine().scenes().loadScene("StoreScreen");
    t.frames(2);
    rig.analytics().clear();
  }
  static GameObject& Card(int dog) {
    GameObject* card = UiDriver::findActive(PlayerStoreItem::CardName(dog));
    DOGSIM_ASSERT(card != nullptr, "the store shows every dog");
    return *card;
  }
  static PlayerStoreItem& Item(int dog) { return *Card(dog).getComponent<PlayerStoreItem>(); }
  static bool PartShown(int dog, const char* part) {
    Transform* found = Card(dog).transform().find(part);
    return found != nullptr && found->gameObject().activeInHierarchy();
  }
  /// Presses the card's own button the way a player does.
  bool Press(int dog, const char* button) {
    Transform* found = Card(dog).transform().find(button);
    if (found == nullptr || !found->gameObject().activeInHierarchy()) return false;
    return ui.clickAt(UiDriver::centreOf(found->gameObject())) == &found->gameObject();
  }
  static bool Shown(std::string_view name) { return UiDriver::findActive(name) != nullptr; }

  TestEngine t;
  AdServicesRig rig{t};
  UiDriver ui{t.engine()};
};

TEST_F(DogStore, BuyingWithExactlyThePriceLeavesNothingAndOffersTheChoice) {
  Open(0);
  const int dogPrice = Item(2).dogCoins;
  ASSERT_GT(dogPrice, 0);
  PlayerPrefs::setInt("GameCoins", dogPrice);
  ASSERT_TRUE(Press(2, "UnlockBtn"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 0);
  EXPECT_EQ(UiDriver::findActive("CoinText")->getComponent<Text>()->text(), "0");
  EXPECT_EQ(State(2), 1);
  EXPECT_TRUE(PartShown(2, "SelectBtn"));
  EXPECT_FALSE(PartShown(2, "UnlockBtn"));
  EXPECT_FALSE(PartShown(2, "LockMark"));
  EXPECT_EQ(rig.analytics().designIds(), std::vector<std::string>{"Store:UnlockDog:2"});
}

TEST_F(DogStore, ShortOfCoinsShowsTheNoticeAndTheCloseButtonsCloseThePanels) {
  Open(0);
  ASSERT_TRUE(Press(3, "UnlockBtn"));
  EXPECT_EQ(State(3), 0);
  ASSERT_TRUE(Shown("NoEnoughCoinPanel"));
  ASSERT_TRUE(ui.click("NoEnoughCoinPanelCloseBtn"));
  EXPECT_FALSE(Shown("NoEnoughCoinPanel"));
  ASSERT_TRUE(Shown("PlayerStorePanel"));
  ASSERT_TRUE(ui.click("StoreCloseBtn"));
  EXPECT_FALSE(Shown("PlayerStorePanel"));
}

TEST_F(DogStore, APressOutsideTheStoreClosesItThroughItsCloseButton) {
  Open(0);
  int closes = 0;
  UiDriver::findActive("StoreCloseBtn")->getComponent<Button>()->onClick().add([&closes] { ++closes; });
  GameObject* outside = ui.clickAt({20.0f, 540.0f});
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->name(), "StoreBackdrop");
  EXPECT_EQ(closes, 1) << "whoever listens to the close button hears it";
  EXPECT_FALSE(Shown("PlayerStorePanel"));
}

TEST_F(DogStore, EscapeClosesTheNoticeFirstAndThenTheStore) {
  auto& input = t.engine().module<InputSystem>().addDevice(std::make_unique<ScriptedInputDevice>());
  Open(0);
  ASSERT_TRUE(Press(3, "UnlockBtn"));
  ASSERT_TRUE(Shown("NoEnoughCoinPanel"));
  input.tapKey(KeyCode::Escape);
  t.frames(2);
  EXPECT_FALSE(Shown("NoEnoughCoinPanel"));
  EXPECT_TRUE(Shown("PlayerStorePanel"));
  input.tapKey(KeyCode::Escape);
  t.frames(2);
  EXPECT_FALSE(Shown("PlayerStorePanel"));
}

TEST_F(DogStore, ChoosingADogLowersTheOneChosenBefore) {
  SetState(1, 2);
  SetState(3, 1);
  PlayerPrefsKey::PlayerChange(1);
  Open(0);
  EXPECT_TRUE(PartShown(1, "SelectSprite"));
  ASSERT_TRUE(Press(3, "SelectBtn"));
  EXPECT_EQ(State(1), 1);
  EXPECT_TRUE(PartShown(1, "SelectBtn"));
  EXPECT_EQ(State(3), 2);
  EXPECT_TRUE(PartShown(3, "SelectSprite"));
  EXPECT_EQ(PlayerPrefsKey::CurrentDog(), 3);
  EXPECT_TRUE(Shown("Display3"));
  EXPECT_FALSE(Shown("Display1"));
}

TEST_F(DogStore, ChoosingTheCurrentDogKeepsItChosen) {
  SetState(2, 2);
  PlayerPrefsKey::PlayerChange(2);
  Open(0);
  Item(2).SelectPlayer();
  EXPECT_EQ(State(2), 2);
  EXPECT_EQ(PlayerPrefsKey::CurrentDog(), 2);
}

TEST_F(DogStore, AStateOutsideTheKnownOnesKeepsTheCardsLookApartFromThePrice) {
  SetState(4, 7);
  Open(0);
  EXPECT_TRUE(PartShown(4, "UnlockBtn"));
  EXPECT_TRUE(PartShown(4, "LockMark"));
  EXPECT_FALSE(PartShown(4, "SelectBtn"));
  EXPECT_EQ(Card(4).transform().find("PriceText")->gameObject().getComponent<Text>()->text(),
            std::to_string(Item(4).dogCoins));
}

TEST_F(DogStore, ALockedDogIsNeverChosenAndAnOwnedOneNeverSoldAgain) {
  SetState(1, 1);
  Open(5000);
  Item(5).SelectPlayer();
  EXPECT_EQ(State(5), 0);
  EXPECT_NE(PlayerPrefsKey::CurrentDog(), 5);
  Item(1).UnlockPlayer();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 5000);
  EXPECT_EQ(State(1), 1);
}

struct TrialCase {
  const char* name;
  bool buyTheTrialDog;
  int currentAfter;
  int triedDogStateAfter;
};

class DogStoreTrial : public DogStore, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(DogStoreTrial, BuyingOrChoosingEndsTheTrialWithoutRaisingTheTriedDog) {
  const TrialCase c = GetParam();
  SetState(1, 2);
  SetState(2, 1);
  PlayerPrefsKey::PlayerChange(4);
  PlayerPrefsKey::TrialDogIndex = 4;
  PlayerPrefsKey::PreviousSelectedDogIndex = 1;
  Open(5000);
  if (c.buyTheTrialDog) {
    ASSERT_TRUE(Press(4, "UnlockBtn"));
  } else {
    ASSERT_TRUE(Press(2, "SelectBtn"));
  }
  EXPECT_EQ(PlayerPrefsKey::TrialDogIndex, -1);
  EXPECT_EQ(PlayerPrefsKey::CurrentDog(), c.currentAfter);
  EXPECT_EQ(State(4), c.triedDogStateAfter);
  EXPECT_EQ(State(1), c.buyTheTrialDog ? 2 : 1) << "one dog is chosen";
}

INSTANTIATE_TEST_SUITE_P(Trials, DogStoreTrial,
                         ::testing::Values(TrialCase{"BuyTried", true, 1, 1},
                                           TrialCase{"ChooseOther", false, 2, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dogsim::test
