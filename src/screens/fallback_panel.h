#pragma once

#include <functional>
#include <string>

#include "platform/engine/ref.h"

namespace dogsim {

class GameObject;
class Transform;

/// What a screen hands to its fallback panel: names, how to bind a found or
/// copied panel, how to build a plain one, and what opening and closing do
/// besides showing and hiding it. Any callback may be empty.
struct FallbackPanelRecipe {
  /// The root object's name, searched in the scene and given to a made panel.
  std::string panelName;
  /// The template's resource path; empty: none is tried.
  std::string templatePath;
  /// Binds the controls of a panel found in the scene or copied from the template.
  std::function<void(GameObject& panel)> bind;
  /// Builds the plain panel under the canvas (keeping its controls) and returns its root.
  std::function<GameObject*(Transform& canvas)> buildFallback;
  /// Wires the buttons once the panel exists, whichever way it was made.
  std::function<void(GameObject& panel)> wire;
  /// For panels that count as overlays of the home screen: its open and close notices.
  std::function<void()> overlayOpened;
  std::function<void()> overlayClosed;
  /// Redraws the panel's contents after it is shown.
  std::function<void()> refresh;
  /// Banner handling after opening and after closing.
  std::function<void()> afterOpen;
  std::function<void()> afterClose;
};

/// The panel of an overlay screen, found in the scene, copied from its
/// template or built in code at the first opening, then reused for the life
/// of the scene.
class FallbackPanel {
 public:
  explicit FallbackPanel(FallbackPanelRecipe recipe) : recipe_(std::move(recipe)) {}

  /// Makes the panel once; null when the scene has no canvas to hold it.
  GameObject* CreatePanel();
  void OpenPanel();
  void ClosePanel();
  void TogglePanel();

  GameObject* panel() const { return panel_.get(); }
  bool isOpen() const { return isOpen_; }

 private:
  GameObject* FindOrMake();

  FallbackPanelRecipe recipe_;
  Ref<GameObject> panel_;
  bool isOpen_ = false;
};

}  // namespace dogsim
