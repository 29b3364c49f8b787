#pragma once

#include <vector>

#include "platform/engine/vector2.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace dogsim {

/// Static access for game code to the running engine's input system: what
/// the player does in this frame.
class Input {
 public:
  /// The virtual stick, each axis in -1..1.
  static Vector2 stick();
  /// Action buttons 1..4: held, pressed in this frame, released in this frame.
  static bool actionButton(int button);
  static bool actionButtonDown(int button);
  static bool actionButtonUp(int button);

  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);
  /// A key press that one reader acts on (Escape closing one panel, not
  /// every panel and screen beneath it): true for the first caller only.
  static bool takeKeyDown(KeyCode key);

  /// Screen pixels from the lower-left corner.
  static Vector2 mousePosition();
  /// Pointer buttons 0..2.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  static int touchCount();
  /// The touch at `index` in this frame's list; an index out of range is
  /// logged and reads as an ended touch at the origin.
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();

  /// The on-screen touch controls, switched on and off as a whole.
  static bool touchControlsShown();
  static void setTouchControlsShown(bool shown);
};

}  // namespace dogsim
