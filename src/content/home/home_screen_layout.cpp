/*
 * Builds the home screen in two layers: the main controls under MainUI on the given canvas, and
 * the overlay panels on a second canvas of their own. One GameSceneUI component ties them
 * together: the build functions store what they make in its fields and point the button presses at
 * its handlers, so it has to exist before they run. Controls for later states of the screen are
 * built here as well and switched off, and the component reaches them through the stored pointers.
 */
#include "content/home/home_screen_layout.h"

#include <string>

#include "content/home/home_panels.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_entries.h"
#include "content/progression/growth_entry_button.h"
#include "content/progression/growth_icons.h"
#include "content/puzzle/puzzle_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/daily_reward_manager.h"
#include "screens/audio_manager.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_lookup.h"

namespace dogsim {

using namespace care_ui;
using puzzle_ui::OnPress;

namespace {

// The bottom 90 pixels stay free for the banner.
constexpr float kBottomRow = 90.0f + kMargin;
// Two of these fit side by side: centred at -222 and 222 they span -432 to -12 and 12 to 432, a
// gap of 24. A new width needs new offsets in buildRosterButtons.
constexpr Vector2 kMainButton{420.0f, 120.0f};
constexpr float kArrowSize = 140.0f;
// Has to be above the order of the canvas with the care HUD, or the panels would open behind it.
// At 90 they still lie below the house ads' canvas, whose order is 700.
constexpr int kPanelSortingOrder = 90;

// Anchor and pivot are both the middle of the bottom edge, so `x` counts from the centre line and
// `y` is the height of the element's lower edge.
Place BottomCentre(float x, float y, Vector2 size) { return {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, y}, size}; }

// Binds the press itself and returns the object, not the button, because the component's fields
// hold objects that are switched on and off.
GameObject& MainButton(Transform& parent, std::string name, std::string label, float x, Color color,
                       Color text, GameSceneUI& ui, void (GameSceneUI::*handler)()) {
  Button& button = TextButton(parent, std::move(name), std::move(label),
                              BottomCentre(x, kBottomRow, kMainButton), color, text, kHeadingSize);
  OnPress(button, ui, handler);
  return button.gameObject();
}

void buildCoinBar(Transform& main, GameSceneUI& ui) {
  GameObject& card = Node(main, "CoinBar", TopLeft(kMargin, kMargin, 320.0f, kTouchTarget));
  Card(card, kPanel);
  Icon(card.transform(), "CoinIcon", care_icons::kCoin,
       {{0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {64.0f, 64.0f}});
  ui.coinText =
      &Label(card.transform(), "CoinText", "0", {{0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {200.0f, 80.0f}},
             kHeadingSize, kCoin, TextAnchor::MiddleLeft);
  // The leading spaces leave room for the play icon laid over the button's left end. The offset of
  // 344 is the coin card's width of 320 plus a gap of 24.
  Button& add = TextButton(main, "AddCoinBtn", "   +" + std::to_string(GameSceneUI::kVideoCoins),
                           TopLeft(kMargin + 344.0f, kMargin, 200.0f, kTouchTarget), kAdBacked, kText);
  Icon(add.gameObject().transform(), "Play", care_icons::kPlay,
       {{0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {48.0f, 48.0f}});
  OnPress(add, ui, &GameSceneUI::ShowVideoPanel);
  add.gameObject().setActive(false);
  ui.addCoinButton = &add.gameObject();
}

void buildEntries(Transform& main, GameSceneUI& ui) {
  GameObject& entries = FullScreen(main, "HomeEntries");
  buildGrowthEntries(entries.transform());
  // The search runs below `entries`, so it has to follow buildGrowthEntries. If no object has that
  // name, the component's dailyRewardManager is left as it was.
  if (GameObject* chests = PanelLookup::FindDeep(&entries, "DailyRewardManager")) {
    ui.dailyRewardManager = chests->getComponent<DailyRewardManager>();
  }
  GrowthEntry puzzle = buildGrowthEntryButton(entries.transform(), "PuzzleBtn", "Puzzle", growth_icons::kStar,
                                              kPuzzleEntrySlot);
  // An entry comes with a red dot. It is switched off for this entry and the store's, and the
  // component gets no pointer to it.
  puzzle.redDot->setActive(false);
  OnPress(*puzzle.button, ui, &GameSceneUI::PuzzleGameScene);
  GrowthEntry store =
      buildGrowthEntryButton(entries.transform(), "StoreBtn", "Dogs", care_icons::kDog, kStoreEntrySlot);
  store.redDot->setActive(false);
  OnPress(*store.button, ui, &GameSceneUI::OpenDogStore);
  ui.storeBtn = store.button;
  Button& settings = TextButton(main, "SettingsBtn", "Settings",
                                {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin}, {324.0f, kTouchTarget}},
                                kSecondary, kText);
  OnPress(settings, ui, &GameSceneUI::OpenSettingsPanel);
  // Hiding `entries` hides the growth, puzzle and store entries with it, as they are its children.
  // The settings button hangs directly under `main`, so it needs its own place in the list.
  ui.uiElementsToHideOnStart = {&entries, &settings.gameObject()};
}

// Start, Play and Select share one spot at the centre, and Unlock and Try it reach into it from
// both sides. Whoever switches these on has to switch the overlapping ones off first.
void buildRosterButtons(Transform& main, GameSceneUI& ui) {
  ui.startBtn = &MainButton(main, "StartBtn", "Start", 0.0f, kPrimary, kPrimaryText, ui,
                            &GameSceneUI::OnStartButtonClick);
  ui.playBtn =
      &MainButton(main, "PlayBtn", "Play", 0.0f, kPrimary, kPrimaryText, ui, &GameSceneUI::PlayButtonClick);
  ui.selectDogBtn =
      &MainButton(main, "SelectBtn", "Select", 0.0f, kPrimary, kPrimaryText, ui, &GameSceneUI::SelectDogs);
  ui.unlockDogBtn = &MainButton(main, "UnlockBtn", "Unlock", -222.0f, kPrimary, kPrimaryText, ui,
                                &GameSceneUI::UnlockPlayer);
  GameObject& tryIt =
      MainButton(main, "TryItBtn", "   Try it", 222.0f, kAdBacked, kText, ui, &GameSceneUI::TryItButton);
  Icon(tryIt.transform(), "Play", care_icons::kPlay,
       {{0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f}});
  ui.tryItBtn = &tryIt;
  Button& back =
      TextButton(main, "BackBtn", "Back",
                 {{0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, kBottomRow}, {240.0f, 110.0f}}, kSecondary, kText);
  OnPress(back, ui, &GameSceneUI::OnBackButtonClick);
  ui.backBtn = &back.gameObject();
  const Vector2 arrow{kArrowSize, kArrowSize};
  Button& left = TextButton(main, "LeftBtn", "<", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-560.0f, 0.0f}, arrow},
                            kSecondary, kText, kTitleSize);
  // ChangeDogs takes a step, -1 or 1, so the arrows use lambdas to pass it. The reference is
  // checked at each press: once the component is gone, a press does nothing.
  left.onClick().add([self = Ref<GameSceneUI>(&ui)] {
    if (GameSceneUI* home = self.get()) home->ChangeDogs(-1);
  });
  Button& right = TextButton(main, "RightBtn", ">", {{0.5f, 0.5f}, {0.5f, 0.5f}, {560.0f, 0.0f}, arrow},
                             kSecondary, kText, kTitleSize);
  right.onClick().add([self = Ref<GameSceneUI>(&ui)] {
    if (GameSceneUI* home = self.get()) home->ChangeDogs(1);
  });
  ui.leftBtn = &left.gameObject();
  ui.rightBtn = &right.gameObject();
  // The height adds the button's 120 and a gap of 24 to the row's base, so the price stands just
  // above the main buttons.
  ui.priceText =
      &Label(main, "PriceText", "", BottomCentre(0.0f, kBottomRow + kMainButton.y + 24.0f, {600.0f, 64.0f}),
             kHeadingSize, kCoin);
  // Goes through the component's fields, so it has to come after they are filled. startBtn is not
  // in the list and stays active, which makes it the one main button showing at first.
  for (const Ref<GameObject>* hidden : {&ui.playBtn, &ui.selectDogBtn, &ui.unlockDogBtn, &ui.tryItBtn,
                                        &ui.backBtn, &ui.leftBtn, &ui.rightBtn}) {
    (*hidden)->setActive(false);
  }
  // A child of the price label, so switching the label off below hides the coin too.
  Icon(ui.priceText->gameObject().transform(), "PriceCoin", care_icons::kCoin,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {-80.0f, 0.0f}, {56.0f, 56.0f}});
  ui.priceText->gameObject().setActive(false);
}

/// A canvas drawn over the main one, so the panels cover the care screens' HUD too.
Transform& PanelCanvas() {
  GameObject* panels = GameObject::create("HomePanelsCanvas");
  panels->addComponent<Canvas>()->setSortingOrder(kPanelSortingOrder);
  panels->addComponent<RectTransform>();
  panels->addComponent<CanvasScaler>();
  return panels->transform();
}

}  // namespace

void buildHomeScreenLayout(GameObject& canvas, Transform& characters) {
  GameObject& main = FullScreen(canvas.transform(), "MainUI");
  Transform& c = PanelCanvas();
  // The component sits on the panel canvas, outside the MainUI object it is handed, so switching
  // MainUI off does not take the component with it.
  auto* ui = GameObject::create("GameSceneUI", &c)->addComponent<GameSceneUI>();
  ui->mainUIAni = &main;
  ui->charactersParent = &characters;
  ui->backgroundClip = MusicFor("Home");
  buildCoinBar(main.transform(), *ui);
  buildEntries(main.transform(), *ui);
  buildRosterButtons(main.transform(), *ui);
  home_panels::buildSettingsPanel(c, *ui);
  home_panels::buildVideoPanel(c, *ui);
  home_panels::buildNoEnoughCoinPanel(c, *ui);
  home_panels::buildRewardNotice(c, *ui);
}

}  // namespace dogsim
