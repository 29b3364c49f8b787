/*
 * Builds the HUD's offers of coins for a video and the notices around them. The button and its
 * hint go on the main panel, while the two dialogs and the short notice go on the root. Each piece
 * starts inactive and is stored in an ExploreUI field, through which the HUD can show it. A press
 * on the coin button calls ShowVideoPanel, and that panel's buttons call ShowVideo or
 * CloseVideoPanel.
 */
#include "content/hud/explore_hud_offers.h"

#include "content/hud/explore_hud_dialog.h"
#include "content/petcare/care_icons.h"
#include "content/petcare/care_ui_kit.h"
#include "content/progression/growth_icons.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

constexpr float kCoinCardWidth = 260.0f;
// Below the coin balance, clear of the context buttons lower on the right edge.
constexpr float kAddCoinTop = kMargin + 88.0f + 16.0f;
constexpr Vector2 kDialogSize{760.0f, 440.0f};

// The face is laid out by hand in 260 units: the play icon ends at 68, the amount runs from 72 to
// 172 and the gift from 176 to 248. The button's own label stays empty to leave room for them.
void BuildAddCoinButton(Transform& main, ExploreUI& hud) {
  Button& add = TextButton(main, "AddCoinButton", "",
                           {{1, 1}, {1, 1}, {-kMargin, -kAddCoinTop}, {kCoinCardWidth, kTouchTarget}},
                           kAdBacked, kText);
  Transform& face = add.gameObject().transform();
  Icon(face, "PlayIcon", care_icons::kPlay, TopLeft(20, 24, 48, 48));
  // The amount is plain text, repeated in the video panel's message and on its watch button, so a
  // change has to be made in all three.
  Label(face, "AddCoinLabel", "+50", TopLeft(72, 0, 100, kTouchTarget), kHeadingSize, kText,
        TextAnchor::MiddleLeft);
  hud.GiftObj = &Icon(face, "GiftObj", growth_icons::kGift, TopLeft(176, 12, 72, 72)).gameObject();
  wireHudButton(add, hud, &ExploreUI::ShowVideoPanel);
  add.gameObject().setActive(false);
  hud.addCoinButton = &add.gameObject();

  // The hint's right edge stops 16 units short of the button's left edge, so the two sit side by
  // side.
  GameObject& hint = Node(main, "AdsButton",
                          {{1, 1}, {1, 1}, {-kMargin - kCoinCardWidth - 16, -kAddCoinTop - 12}, {240, 72}});
  Card(hint, kCoin);
  Label(hint.transform(), "AdsHintText", "Free coins!", TopLeft(0, 0, 240, 72), kBodySize, kPrimaryText)
      .setFontStyle(FontStyle::Bold);
  hint.setActive(false);
  hud.adsButton = &hint;
}

void BuildVideoPanel(Transform& root, ExploreUI& hud) {
  GameObject& panel =
      buildHudDialog(root, "VideoPanel", "Free coins", "Watch a video to get 50 coins.", kDialogSize);
  Transform& body = hudDialogBody(panel);
  // The two buttons fill the 760 width evenly: 40 to 360 for closing, a gap of 40, then 400 to 720
  // for watching.
  Button& watch =
      TextButton(body, "VideoWatchBtn", "Watch  +50", TopLeft(400, 280, 320, 110), kAdBacked, kText);
  Icon(watch.gameObject().transform(), "PlayIcon", care_icons::kPlay, TopLeft(20, 31, 48, 48));
  wireHudButton(watch, hud, &ExploreUI::ShowVideo);
  Button& close =
      TextButton(body, "VideoCloseBtn", "No thanks", TopLeft(40, 280, 320, 110), kSecondary, kText);
  wireDialogClose(panel, close, hud, &ExploreUI::CloseVideoPanel);
  hud.VideoPanel = &panel;
}

void BuildNoEnoughCoinPanel(Transform& root, ExploreUI& hud) {
  GameObject& panel = buildHudDialog(root, "NoEnoughCoinPanel", "Not enough coins",
                                     "Play on to earn more coins.", kDialogSize);
  Button& close = TextButton(hudDialogBody(panel), "NoEnoughCoinCloseBtn", "OK", TopLeft(230, 280, 300, 110),
                             kSecondary, kText);
  // OK is the close button itself, so OK and a backdrop press end in the same handler.
  wireDialogClose(panel, close, hud, &ExploreUI::CloseNoEnoughCoinPanel);
  hud.NoEnoughCoinPanel = &panel;
}

// The notice has no button, so it stays up until code deactivates it through rewardNoticeTips.
void BuildRewardNotice(Transform& root, ExploreUI& hud) {
  GameObject& notice = Node(root, "RewardNoticeTips", {{0.5f, 1}, {0.5f, 1}, {0, -460}, {820, 96}});
  Card(notice, Bad());
  Label(notice.transform(), "RewardNoticeText", "Watch the whole video to get the reward",
        TopLeft(0, 0, 820, 96), kBodySize, kText);
  notice.setActive(false);
  hud.rewardNoticeTips = &notice;
}

}  // namespace

void buildVideoOffers(Transform& mainPanel, Transform& root, ExploreUI& hud) {
  BuildAddCoinButton(mainPanel, hud);
  BuildVideoPanel(root, hud);
  BuildNoEnoughCoinPanel(root, hud);
  BuildRewardNotice(root, hud);
}

}  // namespace dogsim
