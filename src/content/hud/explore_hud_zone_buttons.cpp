/*
 * Builds the buttons that belong to the place where the dog stands, plus a notice about needing a
 * sled. The buttons are made by one helper that differs in caption and press action, and they are
 * stacked on the same spot, so ExploreUI has to keep more than one from being active at once.
 * Presses reach it through small functions that take the HUD as an argument.
 */
#include "content/hud/explore_hud_zone_buttons.h"

#include <functional>

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/button_sound.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

// The size, the gap and the 40 in ContextPlace repeat the vehicle buttons' values; if they drift
// apart, the two groups no longer line up.
constexpr Vector2 kButtonSize{240.0f, 110.0f};
constexpr float kButtonGap = 24.0f;

/// The zone buttons share one place, just left of the vehicles' drive
/// button above the touch controls' action buttons; only one of them shows
/// at a time, and a sled's mount button may show beside the buy button.
Place ContextPlace() {
  // The right edge lies 240 + 24 = 264 units further in than the drive button's, which is one
  // button and one gap.
  return {{1.0f, 0.5f}, {1.0f, 0.0f}, {-kMargin - kButtonSize.x - kButtonGap, 40.0f}, kButtonSize};
}

// Takes a function instead of a member pointer so that a press can carry an argument, as the
// indoor buttons need.
GameObject& ContextButton(Transform& panel, const char* name, const char* label, ExploreUI& hud,
                          std::function<void(ExploreUI&)> press) {
  Button& button = TextButton(panel, name, label, ContextPlace(), kPrimary, kPrimaryText, kHeadingSize);
  Ref<ExploreUI> target = &hud;
  button.onClick().add([target, press = std::move(press)] {
    if (ExploreUI* h = target.get()) press(*h);
  });
  button.gameObject().addComponent<ButtonSound>();
  button.gameObject().setActive(false);
  return button.gameObject();
}

// The action number is captured by value and passed on unchanged, so the numbers given in
// buildZoneButtons must agree with those InDoorAction expects.
GameObject& IndoorButton(Transform& panel, const char* name, const char* label, ExploreUI& hud, int action) {
  return ContextButton(panel, name, label, hud, [action](ExploreUI& h) { h.InDoorAction(action); });
}

/// "Buy" and the price in coins on one button.
void BuildBuyButton(Transform& panel, ExploreUI& hud) {
  // The built-in caption is empty because two labels share the face: "Buy" from 16 to 126 and the
  // price from 126 to 224, leaving 16 on each side of the 240.
  GameObject& buy = ContextButton(panel, "BuyVegButton", "", hud, [](ExploreUI& h) { h.VegBuyClick(); });
  Label(buy.transform(), "BuyLabel", "Buy", TopLeft(16, 0, 110, kButtonSize.y), kHeadingSize, kPrimaryText,
        TextAnchor::MiddleLeft);
  hud.VegPricelbl = &Label(buy.transform(), "VegPricelbl", "0", TopLeft(126, 0, 98, kButtonSize.y),
                           kHeadingSize, kPrimaryText, TextAnchor::MiddleRight);
  hud.BuyVegButton = &buy;
}

// Placed on the root, not on the main panel with the buttons, so it doesn't depend on the panel
// being visible.
void BuildNoMountTips(Transform& root, ExploreUI& hud) {
  GameObject& tips = Node(root, "NoMountTips", {{0.5f, 1}, {0.5f, 1}, {0, -200}, {760, 110}});
  Card(tips, kPanel);
  Label(tips.transform(), "NoMountText", "Pull a sled to carry vegetables", TopLeft(0, 0, 760, 110),
        kBodySize, kText);
  tips.setActive(false);
  hud.NoMountTips = &tips;
}

}  // namespace

void buildZoneButtons(Transform& mainPanel, Transform& root, ExploreUI& hud) {
  hud.EnterButton =
      &ContextButton(mainPanel, "EnterButton", "Enter", hud, [](ExploreUI& h) { h.ClickEnter(); });
  hud.EatButton = &IndoorButton(mainPanel, "EatButton", "Eat", hud, 0);
  hud.SleepButton = &IndoorButton(mainPanel, "SleepButton", "Sleep", hud, 1);
  hud.HornButton = &IndoorButton(mainPanel, "HornButton", "Carry", hud, 2);
  hud.PitchMachineButton = &IndoorButton(mainPanel, "PitchMachineButton", "Play", hud, 3);
  BuildBuyButton(mainPanel, hud);
  BuildNoMountTips(root, hud);
}

}  // namespace dogsim
