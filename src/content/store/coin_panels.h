#pragma once

#include <functional>
#include <string>

#include "content/petcare/care_ui_kit.h"

namespace dogsim {

class Button;
class GameObject;
class Text;
class Transform;

/// The pieces every screen that sells for coins shows: the balance with
/// its add-coin (video) button, the not-enough-coins notice, the offer of a
/// video for coins and the short notice of a video closed early.
namespace coin_panels {

struct Balance {
  Text* coins;
  Button* addCoin;
};

/// A coin card at the top-right corner: icon, balance and a "+" button.
Balance CoinBalance(Transform& parent);

/// A full-screen dim backdrop, also a close button, under a card with a
/// title, a message and its buttons; built hidden.
struct Offer {
  GameObject* panel;
  Button* accept;
  Button* close;
};
Offer NotEnoughCoinsPanel(Transform& parent, const std::string& name);
Offer VideoForCoinsPanel(Transform& parent, const std::string& name);

/// A hidden line of text above the bottom edge for short notices.
GameObject& NoticeLine(Transform& parent);

/// Runs `action` when the button is pressed.
void OnPress(Button& button, std::function<void()> action);

}  // namespace coin_panels
}  // namespace dogsim
