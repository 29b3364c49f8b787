/*
 * Buys vegetables the way a player does: mount the sled, click a basket, then press the buy button
 * on the HUD. Each case checks what changed in coins, hunger, experience and the sled's load, or
 * that nothing changed when the purchase is refused. The order matters, since the basket offers
 * the button only while the sled is mounted. The refusal case calls the HUD directly to get past
 * that first check.
 */
#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "petcare/pet_care_manager.h"
#include "platform/camera/camera.h"
#include "platform/engine/transform.h"
#include "platform/quest/message_sender.h"
#include "platform/ui/text.h"
#include "world/sled_control.h"
#include "world/vegetable_item.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

constexpr Vector3 kSledAt{8.0f, 0.0f, 2.5f};

class VegetableStand : public ZoneFixture {
 protected:
  VegetableStand() {
    GameObject& stand = Place("World/Zones/VegetableStand", {0.0f, 0.0f, 0.0f});
    carrot = stand.transform().find("CarrotBasket")->getComponent<VegetableItem>();
    sled = Place("World/Vehicles/Sled", kSledAt).getComponent<SledControl>();
    // A known start well below full, so that the gain from a meal can be seen and is not cut off.
    PetCareManager::Instance->hunger = 50.0f;
  }

  void MountSled() {
    // The dog stands 2.5 in front of the sled on the z axis, at {8, 0, 0}, where the mount button
    // is offered.
    MoveDog(kSledAt - Vector3{0.0f, 0.0f, 2.5f});
    ASSERT_TRUE(Click("MountButton"));
    ASSERT_TRUE(sled->isEquip);
  }
  /// A press and release of the pointer on the basket, as a player clicks it.
  void ClickBasket(const VegetableItem& basket) {
    // Aims 0.2 above the basket's origin, so the pointer meets its body and not the ground at its
    // foot.
    const Vector3 p = Camera::main()->worldToScreenPoint(basket.transform().position() + Vector3{0, 0.2f, 0});
    input.pointerDown({p.x, p.y});
    // Press and release are given separate frames, so that the click is seen as two events.
    Steps(1);
    input.pointerUp({p.x, p.y});
    Steps(1);
  }
  int VegetablesOnSled() const { return sled->VegTrans->childCount(); }
  static std::string Price() { return hudText("VegPricelbl"); }
  static std::string hudText(std::string_view name);

  VegetableItem* carrot = nullptr;
  SledControl* sled = nullptr;
};

// A missing label gives an empty string, so a price check fails with a readable difference instead
// of a null access.
std::string VegetableStand::hudText(std::string_view name) {
  GameObject* label = nullptr;
  if (Transform* found = ExploreUI::main->transform().findDeep(name)) label = &found->gameObject();
  return label != nullptr ? label->getComponent<Text>()->text() : std::string();
}

TEST_F(VegetableStand, WithoutAMountedSledTheBasketShowsTheTipAndNoBuyButton) {
  ClickBasket(*carrot);
  EXPECT_TRUE(t.log().contains("click vegetable name = Carrot"));
  EXPECT_TRUE(Showing("NoMountTips"));
  EXPECT_FALSE(Showing("BuyVegButton"));
  Seconds(2.1f);
  EXPECT_FALSE(Showing("NoMountTips"));
}

TEST_F(VegetableStand, ABuyTakesThePriceFeedsTheDogAndLoadsTheSled) {
  MountSled();
  // Place puts its sender on the stand and not on the basket, so the basket gets one here. The
  // listener has to exist before the purchase to hear the message.
  carrot->gameObject().addComponent<MessageSender>()->messagesToSend = {{"Bought"}};
  HeardMessages bought("Bought");
  // Both values are read first because the checks below are on the difference and not on a fixed
  // total.
  const int coins = PlayerPrefsKey::GetGameCoins();
  const float exp = Player::Instance->CurrentExp;
  ClickBasket(*carrot);
  ASSERT_TRUE(Showing("BuyVegButton"));
  EXPECT_EQ(Price(), "3");
  ASSERT_TRUE(Click("BuyVegButton"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins - 3);
  // Hunger rises by 25 from the 50 set in the fixture; the tolerance covers the drift over the
  // frames in between.
  EXPECT_NEAR(PetCareManager::Instance->hunger, 75.0f, 0.1f);
  EXPECT_FLOAT_EQ(Player::Instance->CurrentExp, exp + 5.0f);
  EXPECT_EQ(VegetablesOnSled(), 1);
  EXPECT_EQ(bought.parameters.size(), 1u);
  EXPECT_FALSE(Showing("BuyVegButton"));
}

TEST_F(VegetableStand, TheBuyButtonGoesAsSoonAsTheSledIsLetGo) {
  MountSled();
  ClickBasket(*carrot);
  ASSERT_TRUE(Showing("BuyVegButton"));
  // The same button that mounts the sled lets it go when clicked again.
  ASSERT_TRUE(Click("MountButton"));
  ASSERT_FALSE(sled->isEquip);
  Steps(1);
  EXPECT_FALSE(Showing("BuyVegButton"));
}

TEST_F(VegetableStand, APurchaseWithoutVegetableOrSledIsRefusedBeforeAnyCoinIsSpent) {
  const int coins = PlayerPrefsKey::GetGameCoins();
  // The sled has been placed but not mounted, so a click on the basket would not bring up this
  // button.
  hud->SetVegBuyButton(true, 3, carrot);
  hud->VegBuyClick();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins) << "no sled";
  EXPECT_FALSE(Showing("BuyVegButton"));
  hud->SetVegBuyButton(true, 3, nullptr);
  hud->VegBuyClick();
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins) << "no vegetable";
  EXPECT_EQ(VegetablesOnSled(), 0);
  EXPECT_NEAR(PetCareManager::Instance->hunger, 50.0f, 0.1f);
}

TEST_F(VegetableStand, TooFewCoinsOpenTheNoticeAndBuyNothing) {
  MountSled();
  // Adds the difference to reach exactly 2 coins, one short of the price of 3. A balance of 10,
  // for example, gets -8.
  PlayerPrefsKey::AddGameCoins(2 - PlayerPrefsKey::GetGameCoins(), "Test", "Setup");
  ClickBasket(*carrot);
  ASSERT_TRUE(Click("BuyVegButton"));
  EXPECT_TRUE(Showing("NoEnoughCoinPanel"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), 2);
  EXPECT_EQ(VegetablesOnSled(), 0);
}

}  // namespace
}  // namespace dogsim::test
