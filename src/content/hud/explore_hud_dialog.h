#pragma once

#include "platform/engine/vector2.h"

namespace dogsim {

class Button;
class ExploreUI;
class GameObject;
class Transform;

/// A hidden full-screen panel of the outdoor HUD: a dim "Backdrop" that
/// catches presses, and a centred "PanelBody" card with a title and a message.
GameObject& buildHudDialog(Transform& root, const char* name, const char* title, const char* message,
                           Vector2 bodySize);
Transform& hudDialogBody(GameObject& dialog);
/// A press on the button calls the HUD's handler, with the click sound.
void wireHudButton(Button& button, ExploreUI& hud, void (ExploreUI::*handler)());
/// The dialog's way out: `closeButton` (pressed by Escape too) and a press
/// on its backdrop, outside its body, both call `close`.
void wireDialogClose(GameObject& dialog, Button& closeButton, ExploreUI& hud, void (ExploreUI::*close)());

}  // namespace dogsim
