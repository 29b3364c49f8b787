#include "core/player_prefs_key.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"
#include "world/sled_control.h"
#include "world/vegetable_item.h"
#include "world/zone_fixture.h"

namespace dogsim::test {
namespace {

constexpr Vector3 kSledAt{8.0f, 0.0f, 2.5f};

using VegetablePrice = ZoneFixture;

TEST_F(VegetablePrice, ABuyTakesThePriceOfferedWhateverTheLabelSays) {
  GameObject& stand = Place("World/Zones/VegetableStand", {0.0f, 0.0f, 0.0f});
  auto* carrot = stand.transform().find("CarrotBasket")->getComponent<VegetableItem>();
  auto* sled = Place("World/Vehicles/Sled", kSledAt).getComponent<SledControl>();
  MoveDog(kSledAt - Vector3{0.0f, 0.0f, 2.5f});
  ASSERT_TRUE(Click("MountButton"));
  ASSERT_TRUE(sled->isEquip);
  carrot->VegetableBasketClicked();
  ASSERT_TRUE(Showing("BuyVegButton"));
  ASSERT_EQ(hud->VegPricelbl->text(), "3");
  // A label is for the player to read; a shortened or restyled text must not change the price.
  hud->VegPricelbl->setText("3 coins");
  const int coins = PlayerPrefsKey::GetGameCoins();
  ASSERT_TRUE(Click("BuyVegButton"));
  EXPECT_EQ(PlayerPrefsKey::GetGameCoins(), coins - 3);
  EXPECT_EQ(sled->VegTrans->childCount(), 1);
}

}  // namespace
}  // namespace dogsim::test
