#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Button;

/// An overlay panel the player can always leave: while it is open, Escape
/// presses its close button, as a click would. With panels on top of each
/// other, the one opened last goes first, one panel per press.
class ModalPanel : public Behaviour {
 public:
  /// Pressed by Escape; without one, Escape hides the panel's object.
  Ref<Button> closeButton;

  /// True on the frame Escape went down when no open panel takes it: a
  /// screen's own Escape (back, or pause). Each press is taken once.
  static bool EscapeForScreen();
  static bool AnyOpen();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Close();
};

}  // namespace dogsim
