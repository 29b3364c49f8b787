#include "content/hud/explore_hud.h"
#include "content/hud/explore_hud_pickup.h"
#include "content/hud/explore_hud_vehicle_buttons.h"
#include "content/hud/explore_hud_zone_buttons.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/sound/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/button_sound.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr float kPortrait = 136.0f;
constexpr float kBarWidth = 300.0f;
constexpr Color kHealthBar = Color::hex(0xEF5350);
constexpr Color kExpBar = Color::hex(0x42A5F5);

void Call(Button& button, ExploreUI& hud, void (ExploreUI::*handler)()) {
  Ref<ExploreUI> target = &hud;
  button.onClick().add([target, handler] {
    if (ExploreUI* h = target.get()) (h->*handler)();
  });
  button.gameObject().addComponent<ButtonSound>();
}

/// Portrait, level badge and the two bars in the top-left corner.
void BuildDogCard(Transform& main, ExploreUI& hud) {
  GameObject& card =
      Node(main, "DogCard", TopLeft(kMargin, kMargin, kPortrait + kBarWidth + 56, kPortrait + 16));
  Card(card, kHudCard);
  Transform& c = card.transform();
  hud.playerIcon = &Icon(c, "PlayerIcon", care_icons::kDog, TopLeft(8, 8, kPortrait, kPortrait));
  GameObject& badge = Node(c, "LevelBadge", TopLeft(kPortrait - 40, kPortrait - 40, 56, 56));
  Card(badge, kPrimary);
  hud.playerLevel =
      &Label(badge.transform(), "PlayerLevel", "1", TopLeft(0, 0, 56, 56), kCaptionSize, kPrimaryText);
  hud.playerLevel->setFontStyle(FontStyle::Bold);
  const float x = kPortrait + 32;
  Label(c, "HealthLabel", "HP", TopLeft(x, 16, 80, 36), kCaptionSize, kTextSecondary, TextAnchor::MiddleLeft);
  hud.healthSlider = &Bar(c, "HealthSlider", TopLeft(x, 54, kBarWidth, 26), kHealthBar);
  Label(c, "ExpLabel", "EXP", TopLeft(x, 84, 80, 36), kCaptionSize, kTextSecondary, TextAnchor::MiddleLeft);
  hud.LevelExpSlider = &Bar(c, "LevelExpSlider", TopLeft(x, 122, kBarWidth, 18), kExpBar);
}

void BuildCoins(Transform& main, ExploreUI& hud) {
  GameObject& coins = Node(main, "CoinCard", {{1, 1}, {1, 1}, {-kMargin, -kMargin}, {260, 88}});
  Card(coins, kHudCard);
  Icon(coins.transform(), "CoinIcon", care_icons::kCoin, TopLeft(12, 12, 64, 64));
  hud.coinText = &Label(coins.transform(), "CoinText", "0", TopLeft(84, 8, 160, 72), kHeadingSize, kCoin,
                        TextAnchor::MiddleRight);
}

void BuildLevelUpTips(Transform& root, ExploreUI& hud) {
  GameObject& tips = Node(root, "LevelUpTips", {{0.5f, 1}, {0.5f, 1}, {0, -200}, {560, 110}});
  Card(tips, kPrimary);
  Label(tips.transform(), "LevelUpText", "Level Up!", TopLeft(0, 0, 560, 110), kTitleSize, kPrimaryText)
      .setFontStyle(FontStyle::Bold);
  tips.setActive(false);
  hud.levelUpTips = &tips;
}

/// A dimmed, hidden panel with a title, a message and its buttons.
GameObject& Dialog(Transform& root, const char* name, const char* title, const char* message) {
  GameObject& panel = FullScreen(root, name);
  Fill(panel, kDim);
  GameObject& body = Node(panel.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 440}});
  Card(body, kPanel);
  Label(body.transform(), "Title", title, TopLeft(0, 30, 760, 80), kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  Label(body.transform(), "Message", message, TopLeft(40, 120, 680, 110), kBodySize, kTextSecondary);
  panel.setActive(false);
  return panel;
}

Transform& BodyOf(GameObject& dialog) { return *dialog.transform().find("PanelBody"); }

void BuildRevivePanels(Transform& root, ExploreUI& hud) {
  GameObject& video = Dialog(root, "RevivePanel", "Knocked out!", "Watch a video and get back up.");
  Button& watch = TextButton(BodyOf(video), "ReviveVideoBtn", "Watch video", TopLeft(180, 280, 400, 110),
                             kAdBacked, kText);
  Call(watch, hud, &ExploreUI::ShowReviveVideo);
  hud.RevivePanel = &video;

  GameObject& coins = Dialog(root, "ReviveCoinPanel", "Knocked out!", "Get back up for 60 coins.");
  Button& pay = TextButton(BodyOf(coins), "ReviveCoinBtn", "Revive  60", TopLeft(180, 280, 400, 110),
                           kPrimary, kPrimaryText);
  Call(pay, hud, &ExploreUI::ReviveCoin);
  hud.ReviveCoinPanel = &coins;

  GameObject& poor = Dialog(root, "NoEnoughCoinPanel", "Not enough coins", "Play on to earn more coins.");
  Button& close =
      TextButton(BodyOf(poor), "NoEnoughCoinCloseBtn", "OK", TopLeft(230, 280, 300, 110), kSecondary, kText);
  Ref<GameObject> panel = &poor;
  close.onClick().add([panel] {
    if (GameObject* p = panel.get()) p->setActive(false);
  });
  hud.NoEnoughCoinPanel = &poor;
}

void BuildExploreHud(GameObject& root) {
  root.addComponent<Canvas>();
  root.addComponent<CanvasScaler>();
  RectTransform::of(root);
  auto* hud = root.addComponent<ExploreUI>();
  hud->backgroundClip = outdoorMusic();
  GameObject& main = FullScreen(root.transform(), "MainPanel");
  hud->MainPanel = &main;
  BuildDogCard(main.transform(), *hud);
  BuildCoins(main.transform(), *hud);
  buildVehicleButtons(main.transform(), *hud);
  buildZoneButtons(main.transform(), root.transform(), *hud);
  BuildLevelUpTips(root.transform(), *hud);
  BuildRevivePanels(root.transform(), *hud);
  buildPickupNotice(root.transform(), *hud);
}

}  // namespace

void registerExploreHud(Resources& resources) { resources.registerTemplate("OutDoor/UI", BuildExploreHud); }

}  // namespace dogsim
