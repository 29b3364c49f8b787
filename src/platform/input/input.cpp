#include "platform/input/input.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"

namespace dogsim {
namespace {

InputSystem& input() { return Engine::current().module<InputSystem>(); }

}  // namespace

Vector2 Input::stick() { return input().stick(); }
bool Input::actionButton(int button) { return input().actionHeld(button); }
bool Input::actionButtonDown(int button) { return input().actionPressed(button); }
bool Input::actionButtonUp(int button) { return input().actionReleased(button); }

bool Input::getKey(KeyCode key) { return input().keyHeld(key); }
bool Input::getKeyDown(KeyCode key) { return input().keyPressed(key); }
bool Input::getKeyUp(KeyCode key) { return input().keyReleased(key); }
bool Input::takeKeyDown(KeyCode key) { return input().takeKeyPress(key); }

Vector2 Input::mousePosition() { return input().pointerPosition(); }
bool Input::getMouseButton(int button) { return input().pointerHeld(button); }
bool Input::getMouseButtonDown(int button) { return input().pointerPressed(button); }
bool Input::getMouseButtonUp(int button) { return input().pointerReleased(button); }
Vector2 Input::mouseScrollDelta() { return input().scrollDelta(); }

int Input::touchCount() { return static_cast<int>(input().touches().size()); }

Touch Input::getTouch(int index) {
  const auto& all = input().touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    Log::warning("Input: no touch at index " + std::to_string(index));
    return Touch{0, TouchPhase::Ended, Vector2::zero(), Vector2::zero()};
  }
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return input().touches(); }

bool Input::touchControlsShown() { return input().touchControlsShown(); }
void Input::setTouchControlsShown(bool shown) { input().setTouchControlsShown(shown); }

}  // namespace dogsim
