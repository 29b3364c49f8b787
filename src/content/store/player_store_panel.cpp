/*
 * Builds the dog store's panel and wires it to the components that run it. BuildStorePanel puts a
 * PlayerStore on the root, then fills the store card with a large display of the chosen dog, a
 * grid of items and the coin pieces. The builders hand widget pointers to PlayerStore or
 * PlayerStoreItem and attach those components' methods to the buttons, so the buying and choosing
 * rules live there and not here. A dog's index in the roster is the shared key: it sets the grid
 * cell, the portrait, the dogId and the place in store.dogs.
 */
#include "content/store/player_store_panel.h"

#include <string>

#include "content/dogs/dog_roster.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "content/store/coin_panels.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/modal_panel.h"
#include "screens/player_store.h"
#include "screens/player_store_item.h"
#include "screens/timed_notice.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr Vector2 kStoreCardSize{1800.0f, 960.0f};
constexpr Vector2 kItemSize{360.0f, 370.0f};
constexpr float kItemGap = 24.0f;
constexpr float kGridLeft = 580.0f;
constexpr float kGridTop = 170.0f;
constexpr Color kItemColour = Color::hex(0x4E3B31);

// Attaches a member function to a button. The action holds a Ref and checks it on each press, so a
// press after the owner is gone does nothing.
template <typename Owner>
void press(Button& button, Owner& owner, void (Owner::*handler)()) {
  coin_panels::OnPress(button, [self = Ref<Owner>(&owner), handler] {
    if (Owner* target = self.get()) (target->*handler)();
  });
}

// Cells fill from left to right, three to a row. Index 4 gives column 1 and row 1, so the card
// sits at x = 384 and y = 394 within the grid.
void StoreItem(Transform& grid, int index, const RosterDog& dog) {
  const int column = index % 3;
  const int row = index / 3;
  GameObject& card =
      Node(grid, PlayerStoreItem::CardName(index),
           TopLeft(static_cast<float>(column) * (kItemSize.x + kItemGap),
                   static_cast<float>(row) * (kItemSize.y + kItemGap), kItemSize.x, kItemSize.y));
  Card(card, kItemColour);
  Transform& c = card.transform();
  auto* item = card.addComponent<PlayerStoreItem>();
  // Must stay the roster index, as the portrait and the display in store.dogs are found by the
  // same number.
  item->dogId = index;
  item->dogCoins = dog.price;
  Icon(c, "Portrait", dog_roster::portraitPath(index).c_str(), TopLeft(110.0f, 16.0f, 140.0f, 140.0f));
  item->lockSprite = &Icon(c, "LockMark", growth_icons::kLock, TopLeft(270.0f, 16.0f, 70.0f, 70.0f));
  Label(c, "Name", dog.name, TopLeft(10.0f, 160.0f, 340.0f, 50.0f), kHeadingSize, kText);
  Icon(c, "CoinIcon", care_icons::kCoin, TopLeft(110.0f, 214.0f, 40.0f, 40.0f));
  item->priceText = &Label(c, "PriceText", std::to_string(dog.price), TopLeft(158.0f, 209.0f, 150.0f, 50.0f),
                           kBodySize, kCoin, TextAnchor::MiddleLeft);
  // Buy, Choose and the Chosen mark share this one place, so only one of them should be active at
  // a time. The card starts with Buy showing and the other two switched off below.
  const Place action = TopLeft(60.0f, 262.0f, 240.0f, 96.0f);
  Button& buy = TextButton(c, "UnlockBtn", "Buy", action, kPrimary, kPrimaryText, kHeadingSize);
  press(buy, *item, &PlayerStoreItem::UnlockPlayer);
  item->UnlockBtn = &buy;
  Button& choose = TextButton(c, "SelectBtn", "Choose", action, kSecondary, kText, kHeadingSize);
  press(choose, *item, &PlayerStoreItem::SelectPlayer);
  item->SelectBtn = &choose;
  GameObject& chosen = Node(c, "SelectSprite", action);
  item->SelectSprite = &Card(chosen, Good());
  Icon(chosen.transform(), "Check", growth_icons::kCheck, TopLeft(16.0f, 18.0f, 60.0f, 60.0f));
  Label(chosen.transform(), "Text", "Chosen", TopLeft(80.0f, 18.0f, 150.0f, 60.0f), kHeadingSize,
        kPrimaryText);
  choose.gameObject().setActive(false);
  chosen.setActive(false);
}

// Makes one large display per dog, all stacked in the same spot and all hidden, so that showing a
// dog means activating its entry. They are appended in roster order, which makes store.dogs[i] the
// display of dog i as long as the list starts empty.
void DisplayModels(Transform& card, PlayerStore& store) {
  GameObject& stage =
      Node(card, "ChosenDog", TopLeft(kMargin, kGridTop, 480.0f, 2.0f * kItemSize.y + kItemGap));
  Card(stage, kItemColour);
  for (int i = 0; i < dog_roster::kCount; ++i) {
    GameObject& model = Node(stage.transform(), "Display" + std::to_string(i),
                             TopLeft(0.0f, 0.0f, 480.0f, 2.0f * kItemSize.y + kItemGap));
    Icon(model.transform(), "Portrait", dog_roster::portraitPath(i).c_str(),
         TopLeft(40.0f, 100.0f, 400.0f, 400.0f));
    Label(model.transform(), "Name", dog_roster::dogs()[static_cast<size_t>(i)].name,
          TopLeft(20.0f, 540.0f, 440.0f, 70.0f), kTitleSize, kText);
    model.setActive(false);
    store.dogs.emplace_back(&model);
  }
}

void CoinPieces(Transform& root, Transform& card, PlayerStore& store) {
  coin_panels::Balance balance = coin_panels::CoinBalance(card);
  // CoinBalance places its card in the corner where the store's close button sits. Moving it 120
  // further left clears the 96-wide button with 24 to spare. The card is reached as the coin
  // text's parent, so this breaks if the text is ever nested deeper.
  RectTransform::of(balance.coins->gameObject().transform().parent()->gameObject())
      .setAnchoredPosition({-kMargin - 120.0f, -40.0f});
  store.coinText = balance.coins;
  store.addCoinButton = balance.addCoin;
  press(*balance.addCoin, store, &PlayerStore::ShowVideoPanel);
  coin_panels::Offer noCoins = coin_panels::NotEnoughCoinsPanel(root, "NoEnoughCoinPanel");
  store.NoEnoughCoinPanel = noCoins.panel;
  // Only close is wired, because this offer has no accept button and its accept pointer is null.
  press(*noCoins.close, store, &PlayerStore::HideNoCoinPanel);
  coin_panels::Offer video = coin_panels::VideoForCoinsPanel(root, "VideoPanel");
  store.VideoPanel = video.panel;
  // Accepting needs two actions on the same button: one starts the video and the other takes the
  // offer off the screen.
  press(*video.accept, store, &PlayerStore::ShowVideo);
  press(*video.accept, store, &PlayerStore::HideVideoPanel);
  press(*video.close, store, &PlayerStore::HideVideoPanel);
  store.notice = coin_panels::NoticeLine(root).getComponent<TimedNotice>();
}

void BuildStorePanel(GameObject& root) {
  root.setName("PlayerStorePanel");
  RectTransform::of(root).stretch();
  auto* store = root.addComponent<PlayerStore>();
  Transform& r = root.transform();
  GameObject& dim = FullScreen(r, "StoreBackdrop");
  Fill(dim, kDim);
  Button& backdrop = *dim.addComponent<Button>();
  GameObject& card = Node(r, "StoreCard", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kStoreCardSize});
  Card(card, kPanel);
  Transform& c = card.transform();
  Label(c, "Title", "Dog Store", TopLeft(kMargin, 40.0f, 600.0f, 80.0f), kTitleSize, kText,
        TextAnchor::MiddleLeft);
  Button& close =
      TextButton(c, "StoreCloseBtn", "X", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin}, {96.0f, 96.0f}},
                 kSecondary, kText, kHeadingSize);
  // Closing only deactivates the panel, so its widgets and their wiring remain for the next time
  // it is activated.
  coin_panels::OnPress(close, [panel = Ref<GameObject>(&root)] {
    if (panel) panel->setActive(false);
  });
  root.addComponent<ModalPanel>()->closeButton = &close;
  coin_panels::OnPress(backdrop, [target = Ref<Button>(&close)] {
    if (target) target->press();
  });
  DisplayModels(c, *store);
  // Room for three columns and two rows: 3 * 360 + 2 * 24 = 1128 wide and 2 * 370 + 24 = 764 high.
  // A seventh dog would start at y = 788, below the grid's edge, so a longer roster needs a new
  // layout.
  GameObject& grid =
      Node(c, "StoreItems",
           TopLeft(kGridLeft, kGridTop, 3.0f * kItemSize.x + 2.0f * kItemGap, 2.0f * kItemSize.y + kItemGap));
  for (int i = 0; i < dog_roster::kCount; ++i) {
    StoreItem(grid.transform(), i, dog_roster::dogs()[static_cast<size_t>(i)]);
  }
  CoinPieces(r, c, *store);
}

}  // namespace

void registerStoreContent(Resources& resources) {
  resources.registerTemplate("Store/PlayerStorePanel", BuildStorePanel);
}

}  // namespace dogsim
