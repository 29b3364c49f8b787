/*
 * Builds the shared frame of the outdoor HUD's pop-ups and ties their buttons to ExploreUI. A
 * caller gets the panel back inactive, puts its own buttons on the card through hudDialogBody, and
 * may finish with wireDialogClose, which finds the backdrop by the name given to it here.
 */
#include "content/hud/explore_hud_dialog.h"

#include "content/petcare/care_ui_kit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/button_sound.h"
#include "screens/explore_ui.h"
#include "screens/modal_panel.h"

namespace dogsim {

using namespace care_ui;

GameObject& buildHudDialog(Transform& root, const char* name, const char* title, const char* message,
                           Vector2 bodySize) {
  GameObject& panel = FullScreen(root, name);
  Fill(FullScreen(panel.transform(), "Backdrop"), kDim);
  GameObject& body = Node(panel.transform(), "PanelBody", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, bodySize});
  Card(body, kPanel);
  Label(body.transform(), "Title", title, TopLeft(0, 30, bodySize.x, 80), kTitleSize, kText)
      .setFontStyle(FontStyle::Bold);
  Label(body.transform(), "Message", message, TopLeft(40, 120, bodySize.x - 80, 110), kBodySize,
        kTextSecondary);
  panel.setActive(false);
  return panel;
}

// The dialog must come from buildHudDialog, since the lookup result is used without a null check.
Transform& hudDialogBody(GameObject& dialog) { return *dialog.transform().find("PanelBody"); }

void wireHudButton(Button& button, ExploreUI& hud, void (ExploreUI::*handler)()) {
  // The listener keeps a Ref instead of a plain pointer, so a press that finds the HUD gone does
  // nothing.
  Ref<ExploreUI> target = &hud;
  button.onClick().add([target, handler] {
    if (ExploreUI* h = target.get()) (h->*handler)();
  });
  button.gameObject().addComponent<ButtonSound>();
}

void wireDialogClose(GameObject& dialog, Button& closeButton, ExploreUI& hud, void (ExploreUI::*close)()) {
  wireHudButton(closeButton, hud, close);
  dialog.addComponent<ModalPanel>()->closeButton = &closeButton;
  GameObject& backdrop = dialog.transform().find("Backdrop")->gameObject();
  Button* press = backdrop.addComponent<Button>();
  // Without a transition the backdrop keeps its dim colour when pressed and doesn't look like a
  // button.
  press->setTransition(Selectable::Transition::None);
  wireHudButton(*press, hud, close);
}

}  // namespace dogsim
