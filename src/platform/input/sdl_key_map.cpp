#include "platform/input/sdl_key_map.h"

namespace dogsim {
namespace {

KeyCode offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

KeyCode rangeKey(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return offset(KeyCode::A, scancode - SDL_SCANCODE_A);
  }
  // SDL orders the digit row 1..9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
  }
  return KeyCode::None;
}

}  // namespace

KeyCode keyFromScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    default:
      return rangeKey(scancode);
  }
}

int actionFromScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_SPACE:
      return 1;
    case SDL_SCANCODE_J:
      return 2;
    case SDL_SCANCODE_K:
      return 3;
    case SDL_SCANCODE_L:
      return 4;
    default:
      return 0;
  }
}

StickDirection directionFromScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP:
      return StickDirection::Up;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN:
      return StickDirection::Down;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT:
      return StickDirection::Left;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT:
      return StickDirection::Right;
    default:
      return StickDirection::None;
  }
}

int actionFromControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return 1;
    case SDL_CONTROLLER_BUTTON_B:
      return 2;
    case SDL_CONTROLLER_BUTTON_X:
      return 3;
    case SDL_CONTROLLER_BUTTON_Y:
      return 4;
    default:
      return 0;
  }
}

StickDirection directionFromControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return StickDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return StickDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return StickDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return StickDirection::Right;
    default:
      return StickDirection::None;
  }
}

}  // namespace dogsim
