#include "screens/modal_panel.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/run_statics.h"
#include "platform/input/input.h"
#include "platform/quest/quest_window.h"
#include "platform/ui/button.h"

namespace dogsim {
namespace {

/// The open panels, the last opened at the back.
std::vector<ModalPanel*> openPanels;

const RunStaticsRegistrar kResetPanels{[] { openPanels.clear(); }};

/// The quest journal and the giver's dialogue close on Escape themselves.
bool QuestWindowOpen() {
  for (const QuestWindow* window : GameObject::findObjectsOfType<QuestWindow>()) {
    if (window->isOpen()) return true;
  }
  return false;
}

}  // namespace

bool ModalPanel::AnyOpen() { return !openPanels.empty(); }

bool ModalPanel::EscapeForScreen() {
  if (!Input::getKeyDown(KeyCode::Escape) || AnyOpen() || QuestWindowOpen()) return false;
  return Input::takeKeyDown(KeyCode::Escape);
}

void ModalPanel::OnEnable() { openPanels.push_back(this); }

void ModalPanel::OnDisable() { std::erase(openPanels, this); }

void ModalPanel::Update() {
  if (openPanels.empty() || openPanels.back() != this || !Input::takeKeyDown(KeyCode::Escape)) return;
  Close();
}

void ModalPanel::Close() {
  if (Button* button = closeButton.get(); button != nullptr && button->gameObject().activeInHierarchy()) {
    button->press();
    return;
  }
  gameObject().setActive(false);
}

}  // namespace dogsim
