/*
 * Builds the daily chest UI in code and stores pointers to its parts in a DailyRewardManager
 * component. The manager is created first, because the helpers write the widgets they make into
 * its fields and read the two chest amounts from it. The entry button goes on the caller's canvas,
 * while the chest panel and the reward overlay share a separate canvas with its own sorting order.
 * Both panels start inactive, and their Close and Collect buttons call back into the manager.
 */
#include "content/progression/daily_reward_panel.h"

#include <string>

#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_entry_button.h"
#include "content/progression/growth_icons.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/daily_reward_manager.h"

namespace dogsim {

namespace {

using namespace care_ui;

constexpr Vector2 kCardSize{1100.0f, 660.0f};
constexpr Vector2 kChestSize{440.0f, 340.0f};
// Two chests and this gap take 440 + 60 + 440 = 940 of the card's 1100 units, leaving 80 at each
// side.
constexpr float kChestGap = 60.0f;
// Above the care bars of the home screen, below the ad layers.
constexpr int kPanelSortingOrder = 100;

struct ChestParts {
  Button* button;
  GameObject* claimedIcon;
};

// Stores the red dot in the manager as a side effect; the button is returned for the caller to
// store.
Button& EntryButton(Transform& canvas, DailyRewardManager& manager) {
  GrowthEntry entry = buildGrowthEntryButton(canvas, "DailyRewardButton", "Chests", growth_icons::kGift, 0);
  manager.redDotHint = entry.redDot;
  return *entry.button;
}

// Builds one chest as a button with a "claimed" cover as its child. The cover has the button's
// full size and is added after the icon and amount, so when active it lies over both.
ChestParts Chest(Transform& card, int index, int coins) {
  // Index 1 goes left and any other index right: (440 + 60) * 0.5 puts the centres at -250 and
  // 250, so the inner edges sit at -30 and 30.
  const float x = (index == 1 ? -1.0f : 1.0f) * (kChestSize.x + kChestGap) * 0.5f;
  const std::string name = "Chest" + std::to_string(index);
  Button& chest = TextButton(card, name + "Button", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 10.0f}, kChestSize},
                             Color::hex(0x3E2F27), kText);
  Transform& t = chest.gameObject().transform();
  Icon(t, "Icon", growth_icons::kChest, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {210.0f, 210.0f}});
  // The coin is pivoted on its right edge and the amount on its left, so the pair meets near the
  // chest's centre line however many digits the amount has.
  Icon(t, "CoinIcon", care_icons::kCoin, {{0.5f, 0.0f}, {1.0f, 0.0f}, {-10.0f, 40.0f}, {56.0f, 56.0f}});
  Label(t, "Amount", std::to_string(coins), {{0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 40.0f}, {160.0f, 56.0f}},
        kHeadingSize, kCoin, TextAnchor::MiddleLeft);
  GameObject& claimed = Node(t, name + "ClaimedIcon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kChestSize});
  Card(claimed, Color::hex(0x2B211C, 0.85f));
  Icon(claimed.transform(), "OpenChest", growth_icons::kChestOpen,
       {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {210.0f, 210.0f}});
  Label(claimed.transform(), "Opened", "Opened today",
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {400.0f, 56.0f}}, kBodySize, Good());
  claimed.setActive(false);
  return {&chest, &claimed};
}

GameObject& ChestPanel(Transform& canvas, DailyRewardManager& manager) {
  GameObject& panel = FullScreen(canvas, "DailyRewardPanel");
  Fill(panel, kDim);
  GameObject& card = Node(panel.transform(), "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kCardSize});
  Card(card, kPanel);
  Transform& c = card.transform();
  Label(c, "Title", "Daily Chests", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 70.0f}}, kTitleSize,
        kText);
  Label(c, "Subtitle", "Open each chest once a day",
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 40.0f}}, kBodySize, kTextSecondary);
  // The amounts are turned into text once, here; changing the manager's fields later does not
  // update these labels.
  const ChestParts first = Chest(c, 1, manager.chest1RewardAmount);
  const ChestParts second = Chest(c, 2, manager.chest2RewardAmount);
  manager.chest1Button = first.button;
  manager.chest1ClaimedIcon = first.claimedIcon;
  manager.chest2Button = second.button;
  manager.chest2ClaimedIcon = second.claimedIcon;
  Button& close = TextButton(c, "CloseButton", "Close",
                             {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 90.0f}}, kSecondary, kText);
  // The handler holds a Ref and checks it on each click, so a click does nothing once the Ref
  // yields no manager.
  close.onClick().add([self = Ref<DailyRewardManager>(&manager)] {
    if (DailyRewardManager* chests = self.get()) chests->HideDailyRewardPanel();
  });
  panel.setActive(false);
  return panel;
}

GameObject& RewardDisplay(Transform& canvas, DailyRewardManager& manager) {
  GameObject& overlay = FullScreen(canvas, "RewardDisplayPanel");
  Fill(overlay, kDim);
  GameObject& card = Node(overlay.transform(), "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {640.0f, 460.0f}});
  Card(card, kPanel);
  Transform& c = card.transform();
  GameObject& coins =
      Node(c, "CoinAnimation", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {360.0f, 120.0f}});
  // Coins sit at x = -110, 0 and 110; being 100 wide they leave gaps of 10, and the middle one is
  // raised by 20 against its neighbours.
  for (int i = 0; i < 3; ++i) {
    Icon(coins.transform(), "Coin" + std::to_string(i), care_icons::kCoin,
         {{0.5f, 0.5f},
          {0.5f, 0.5f},
          {(static_cast<float>(i) - 1.0f) * 110.0f, i == 1 ? 10.0f : -10.0f},
          {100.0f, 100.0f}});
  }
  manager.coinAnimationObj = &coins;
  // Created empty; the manager keeps the pointer so that the amount can be filled in later.
  manager.rewardAmountText =
      &Label(c, "RewardAmount", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {500.0f, 90.0f}}, 72, kCoin);
  Button& collect =
      TextButton(c, "CollectButton", "Collect", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 90.0f}},
                 kPrimary, kPrimaryText);
  collect.onClick().add([self = Ref<DailyRewardManager>(&manager)] {
    if (DailyRewardManager* chests = self.get()) chests->CloseRewardDisplay();
  });
  overlay.setActive(false);
  return overlay;
}

}  // namespace

void buildDailyRewards(Transform& canvas) {
  auto* manager = GameObject::create("DailyRewardManager", &canvas)->addComponent<DailyRewardManager>();
  manager->dailyRewardEntryButton = &EntryButton(canvas, *manager);
  // Created without a parent, unlike the manager, so the panels do not hang under the home
  // screen's canvas.
  GameObject* panels = GameObject::create("DailyRewardCanvas");
  panels->addComponent<Canvas>()->setSortingOrder(kPanelSortingOrder);
  panels->addComponent<RectTransform>();
  panels->addComponent<CanvasScaler>();
  manager->dailyRewardPanel = &ChestPanel(panels->transform(), *manager);
  manager->rewardDisplayPanel = &RewardDisplay(panels->transform(), *manager);
}

}  // namespace dogsim
