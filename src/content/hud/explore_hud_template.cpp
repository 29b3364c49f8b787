/*
 * Assembles the outdoor HUD when its template is built. The root gets the canvas and an ExploreUI
 * first, and then the builders add their widgets and store pointers to them in that ExploreUI.
 * Widgets of normal play go under MainPanel; notices and dialogs are its siblings, so hiding
 * MainPanel doesn't hide them. The coin burst is the exception, as it stands outside the canvas.
 */
#include "content/hud/explore_hud.h"
#include "content/hud/explore_hud_dialog.h"
#include "content/hud/explore_hud_offers.h"
#include "content/hud/explore_hud_pause.h"
#include "content/hud/explore_hud_pickup.h"
#include "content/hud/explore_hud_vehicle_buttons.h"
#include "content/hud/explore_hud_zone_buttons.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/sound/sound_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr float kPortrait = 136.0f;
constexpr float kBarWidth = 300.0f;
constexpr Color kHealthBar = Color::hex(0xEF5350);
constexpr Color kExpBar = Color::hex(0x42A5F5);

/// Portrait, level badge and the two bars in the top-left corner.
void BuildDogCard(Transform& main, ExploreUI& hud) {
  // The card is 136 + 300 + 56 = 492 wide and 152 high. The pause buttons start at a fixed offset
  // of their own, so widening the card means checking that offset too.
  GameObject& card =
      Node(main, "DogCard", TopLeft(kMargin, kMargin, kPortrait + kBarWidth + 56, kPortrait + 16));
  Card(card, kHudCard);
  Transform& c = card.transform();
  hud.playerIcon = &Icon(c, "PlayerIcon", care_icons::kDog, TopLeft(8, 8, kPortrait, kPortrait));
  // The badge covers 100 to 156 on both axes, so it overlaps the portrait's lower right corner,
  // which ends at 144.
  GameObject& badge = Node(c, "LevelBadge", TopLeft(kPortrait - 40, kPortrait - 40, 56, 56));
  Card(badge, kPrimary);
  hud.playerLevel =
      &Label(badge.transform(), "PlayerLevel", "1", TopLeft(0, 0, 56, 56), kCaptionSize, kPrimaryText);
  hud.playerLevel->setFontStyle(FontStyle::Bold);
  // The bars start at 136 + 32 = 168 and end at 468, which leaves 24 free at the card's right
  // edge.
  const float x = kPortrait + 32;
  Label(c, "HealthLabel", "HP", TopLeft(x, 16, 80, 36), kCaptionSize, kTextSecondary, TextAnchor::MiddleLeft);
  hud.healthSlider = &Bar(c, "HealthSlider", TopLeft(x, 54, kBarWidth, 26), kHealthBar);
  Label(c, "ExpLabel", "EXP", TopLeft(x, 84, 80, 36), kCaptionSize, kTextSecondary, TextAnchor::MiddleLeft);
  hud.LevelExpSlider = &Bar(c, "LevelExpSlider", TopLeft(x, 122, kBarWidth, 18), kExpBar);
}

// The add-coin button below repeats this card's width of 260 and height of 88 in its own
// constants, so a resize has to be copied there.
void BuildCoins(Transform& main, ExploreUI& hud) {
  GameObject& coins = Node(main, "CoinCard", {{1, 1}, {1, 1}, {-kMargin, -kMargin}, {260, 88}});
  Card(coins, kHudCard);
  Icon(coins.transform(), "CoinIcon", care_icons::kCoin, TopLeft(12, 12, 64, 64));
  hud.coinText = &Label(coins.transform(), "CoinText", "0", TopLeft(84, 8, 160, 72), kHeadingSize, kCoin,
                        TextAnchor::MiddleRight);
}

// Shares its top offset of 200 and height of 110 with the no-sled notice, and the pickup caption
// is placed just below that strip.
void BuildLevelUpTips(Transform& root, ExploreUI& hud) {
  GameObject& tips = Node(root, "LevelUpTips", {{0.5f, 1}, {0.5f, 1}, {0, -200}, {560, 110}});
  Card(tips, kPrimary);
  Label(tips.transform(), "LevelUpText", "Level Up!", TopLeft(0, 0, 560, 110), kTitleSize, kPrimaryText)
      .setFontStyle(FontStyle::Bold);
  tips.setActive(false);
  hud.levelUpTips = &tips;
}

constexpr Vector2 kDialogSize{760.0f, 440.0f};

// Unlike the other dialogs, these two are not passed to wireDialogClose: a press on the backdrop
// calls nothing, and the button in each is its one wired way on. That button is centred, as (760 -
// 400) / 2 = 180.
void BuildRevivePanels(Transform& root, ExploreUI& hud) {
  GameObject& video =
      buildHudDialog(root, "RevivePanel", "Knocked out!", "Watch a video and get back up.", kDialogSize);
  Button& watch = TextButton(hudDialogBody(video), "ReviveVideoBtn", "Watch video",
                             TopLeft(180, 280, 400, 110), kAdBacked, kText);
  wireHudButton(watch, hud, &ExploreUI::ShowReviveVideo);
  hud.RevivePanel = &video;

  // The price is fixed text in both the message and the button; ReviveCoin is called without it,
  // so the texts must be kept in step with what it charges.
  GameObject& coins =
      buildHudDialog(root, "ReviveCoinPanel", "Knocked out!", "Get back up for 60 coins.", kDialogSize);
  Button& pay = TextButton(hudDialogBody(coins), "ReviveCoinBtn", "Revive  60", TopLeft(180, 280, 400, 110),
                           kPrimary, kPrimaryText);
  wireHudButton(pay, hud, &ExploreUI::ReviveCoin);
  hud.ReviveCoinPanel = &coins;
}

/// The map's own music when the sound set has it, else the outdoor tune.
std::shared_ptr<AudioClip> MapMusic() {
  // The scene's name is the file name, so a scene called "Beach" would look for
  // "Sounds/Music/Beach".
  auto clip = Resources::LoadAsset<AudioClip>("Sounds/Music/" + SceneManager::activeSceneName());
  return clip ? clip : outdoorMusic();
}

void BuildExploreHud(GameObject& root) {
  root.addComponent<Canvas>();
  root.addComponent<CanvasScaler>();
  RectTransform::of(root);
  // ExploreUI has to exist before any builder runs, because each of them writes into its fields or
  // binds buttons to it.
  auto* hud = root.addComponent<ExploreUI>();
  // Looked up while the HUD is being built, not at registration, so the name is that of the scene
  // active at that moment.
  hud->backgroundClip = MapMusic();
  GameObject& main = FullScreen(root.transform(), "MainPanel");
  hud->MainPanel = &main;
  BuildDogCard(main.transform(), *hud);
  BuildCoins(main.transform(), *hud);
  buildVehicleButtons(main.transform(), *hud);
  buildZoneButtons(main.transform(), root.transform(), *hud);
  BuildLevelUpTips(root.transform(), *hud);
  BuildRevivePanels(root.transform(), *hud);
  buildVideoOffers(main.transform(), root.transform(), *hud);
  buildPickupNotice(root.transform(), *hud);
  buildPauseScreen(main.transform(), root.transform(), *hud);
}

}  // namespace

// Only the builder function is handed over here; the widgets are made when the template is used.
void registerExploreHud(Resources& resources) { resources.registerTemplate("OutDoor/UI", BuildExploreHud); }

}  // namespace dogsim
