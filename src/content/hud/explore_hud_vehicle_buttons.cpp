/*
 * Builds two stacked buttons on the right edge for driving and for the sled. Both start hidden,
 * and ExploreUI holds pointers to them and receives their presses.
 */
#include "content/hud/explore_hud_vehicle_buttons.h"

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "screens/button_sound.h"
#include "screens/explore_ui.h"

namespace dogsim {
namespace {

using namespace care_ui;

// Right of centre, clear of the on-screen action buttons below them.
constexpr Vector2 kButtonSize{240.0f, 110.0f};
// Measured upwards from the middle of the screen's height, because the buttons are anchored there
// by their lower right corner.
constexpr float kDriveButtonBottom = 40.0f;
constexpr float kButtonGap = 24.0f;

Button& ContextButton(Transform& main, const char* name, const char* label, float bottom, ExploreUI& hud,
                      void (ExploreUI::*handler)()) {
  Button& button =
      TextButton(main, name, label, {{1.0f, 0.5f}, {1.0f, 0.0f}, {-kMargin, bottom}, kButtonSize}, kPrimary,
                 kPrimaryText, kHeadingSize);
  // The Ref is checked at each press, so a button that outlives the HUD does nothing.
  Ref<ExploreUI> target = &hud;
  button.onClick().add([target, handler] {
    if (ExploreUI* h = target.get()) (h->*handler)();
  });
  button.gameObject().addComponent<ButtonSound>();
  button.gameObject().setActive(false);
  return button;
}

}  // namespace

void buildVehicleButtons(Transform& main, ExploreUI& hud) {
  hud.DriveCarButton =
      &ContextButton(main, "DriveCarButton", "Drive", kDriveButtonBottom, hud, &ExploreUI::DriveClick);
  // Its bottom is 40 + 110 + 24 = 174, one gap above the drive button, so both can show together.
  hud.MountButton =
      &ContextButton(main, "MountButton", "Mount", kDriveButtonBottom + kButtonSize.y + kButtonGap, hud,
                     &ExploreUI::MountClick);
}

}  // namespace dogsim
