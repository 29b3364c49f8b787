/*
 * Builds the coin widgets that screens share and hands back the parts a screen has to drive. The
 * two offer panels come from one builder and differ in their text and in whether they have an
 * accept button. Only layout and starting state are set up here: showing or hiding a panel and
 * updating the balance are left to the caller, who attaches actions with OnPress.
 */
#include "content/store/coin_panels.h"

#include <utility>

#include "content/petcare/care_icons.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/modal_panel.h"
#include "screens/timed_notice.h"
#include "screens/video_for_coins.h"

namespace dogsim::coin_panels {
namespace {

using namespace care_ui;

constexpr Vector2 kOfferCardSize{900.0f, 520.0f};
constexpr Vector2 kOfferButtonSize{320.0f, 110.0f};

// An empty acceptLabel makes a plain notice: accept comes back null and a single OK button stands
// in the middle. The close button gets no action here, so the caller must attach one that hides
// the panel.
Offer OfferPanel(Transform& parent, const std::string& name, const std::string& title,
                 const std::string& message, const std::string& acceptLabel) {
  GameObject& panel = FullScreen(parent, name);
  GameObject& dim = FullScreen(panel.transform(), name + "Backdrop");
  Fill(dim, kDim);
  Button& backdrop = *dim.addComponent<Button>();
  GameObject& card = Node(panel.transform(), "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, kOfferCardSize});
  Card(card, kPanel);
  Transform& c = card.transform();
  Label(c, "Title", title, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {800.0f, 80.0f}}, kTitleSize, kText);
  Icon(c, "CoinIcon", care_icons::kCoin, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 50.0f}, {110.0f, 110.0f}});
  Label(c, "Message", message, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -50.0f}, {800.0f, 60.0f}}, kBodySize,
        kTextSecondary);
  Button* accept = nullptr;
  float closeX = 0.0f;
  if (!acceptLabel.empty()) {
    accept = &TextButton(c, name + "AcceptBtn", acceptLabel,
                         {{0.5f, 0.0f}, {0.5f, 0.0f}, {180.0f, 50.0f}, kOfferButtonSize}, kAdBacked, kText);
    // With two buttons the offsets are 180 and -180, so the centres lie 360 apart and the 320-wide
    // buttons leave a gap of 40.
    closeX = -180.0f;
  }
  Button& close =
      TextButton(c, name + "CloseBtn", accept != nullptr ? "Not now" : "OK",
                 {{0.5f, 0.0f}, {0.5f, 0.0f}, {closeX, 50.0f}, kOfferButtonSize}, kSecondary, kText);
  // The backdrop presses the close button instead of hiding the panel itself, so whatever the
  // caller attaches to close runs for both.
  OnPress(backdrop, [target = Ref<Button>(&close)] {
    if (target) target->press();
  });
  panel.addComponent<ModalPanel>()->closeButton = &close;
  panel.setActive(false);
  return {&panel, accept, &close};
}

}  // namespace

Balance CoinBalance(Transform& parent) {
  GameObject& card =
      Node(parent, "CoinBalance", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin}, {360.0f, 110.0f}});
  Card(card, kHudCard);
  Transform& c = card.transform();
  Icon(c, "CoinIcon", care_icons::kCoin, {{0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f}, {72.0f, 72.0f}});
  Text& coins = Label(c, "CoinText", "0", {{0.0f, 0.5f}, {0.0f, 0.5f}, {100.0f, 0.0f}, {150.0f, 72.0f}},
                      kHeadingSize, kCoin, TextAnchor::MiddleLeft);
  // A 96-high button in the 110-high card leaves 7 above and below, matching the inset of 7 on the
  // right.
  Button& add = TextButton(c, "AddCoinBtn", "+", {{1.0f, 0.5f}, {1.0f, 0.5f}, {-7.0f, 0.0f}, {96.0f, 96.0f}},
                           kAdBacked, kText, kTitleSize);
  return {&coins, &add};
}

Offer NotEnoughCoinsPanel(Transform& parent, const std::string& name) {
  return OfferPanel(parent, name, "Not enough coins", "Earn coins outdoors, or watch a video for coins", "");
}

// The amount in the message is taken from kVideoRewardCoins, so the text follows that constant.
Offer VideoForCoinsPanel(Transform& parent, const std::string& name) {
  return OfferPanel(parent, name, "Free coins",
                    "Watch a whole video to get " + std::to_string(kVideoRewardCoins) + " coins", "Watch");
}

GameObject& NoticeLine(Transform& parent) {
  GameObject& line = Node(parent, "Notice", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 200.0f}, {1200.0f, 80.0f}});
  Card(line, kHudCard);
  Label(line.transform(), "Text", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1160.0f, 70.0f}}, kHeadingSize,
        kText);
  line.addComponent<TimedNotice>();
  line.setActive(false);
  return line;
}

// Adds to the button's click event and leaves earlier actions in place, so one button can carry
// several.
void OnPress(Button& button, std::function<void()> action) { button.onClick().add(std::move(action)); }

}  // namespace dogsim::coin_panels
