#include "platform/input/sdl_input_device.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace dogsim {
namespace {

constexpr float kAxisScale = 1.0f / 32767.0f;

int directionIndex(StickDirection direction) { return static_cast<int>(direction) - 1; }

float held(const ButtonState& state) { return state.held() ? 1.0f : 0.0f; }

int pointerButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

SdlInputDevice::SdlInputDevice() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    controllersStarted_ = true;
  } else {
    Log::warning(std::string("Gamepads are not available: ") + SDL_GetError());
  }
}

SdlInputDevice::SdlInputDevice(Window& window) : SdlInputDevice() {
  window_ = &window;
  setWindowSize(window.windowSize(), window.drawableSize());
  window.addListener(this);
}

SdlInputDevice::~SdlInputDevice() {
  if (window_ != nullptr) window_->removeListener(this);
  for (auto& [id, pad] : pads_) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
  }
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputDevice::setWindowSize(Vector2 windowSize, Vector2 screenSize) {
  if (windowSize.x >= 1.0f && windowSize.y >= 1.0f) windowSize_ = windowSize;
  screenSize_ = screenSize.x >= 1.0f && screenSize.y >= 1.0f ? screenSize : windowSize_;
}

void SdlInputDevice::poll(std::vector<InputEvent>& out) {
  // Stamped here, so events seen before the device was added still carry its source.
  for (InputEvent& event : pending_) event.source = source();
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void SdlInputDevice::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      handleKey(event.key, true);
      break;
    case SDL_KEYUP:
      handleKey(event.key, false);
      break;
    case SDL_MOUSEMOTION:
      handleMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
      handleMouseButton(event.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      handleMouseButton(event.button, false);
      break;
    case SDL_MOUSEWHEEL:
      handleWheel(event.wheel);
      break;
    case SDL_FINGERDOWN:
      handleFingerDown(event.tfinger);
      break;
    case SDL_FINGERMOTION:
      handleFingerMove(event.tfinger, false);
      break;
    case SDL_FINGERUP:
      handleFingerMove(event.tfinger, true);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      addGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      removeGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      handleAxis(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      handleControllerButton(event.cbutton, true);
      break;
    case SDL_CONTROLLERBUTTONUP:
      handleControllerButton(event.cbutton, false);
      break;
    default:
      break;
  }
}

void SdlInputDevice::handleKey(const SDL_KeyboardEvent& key, bool down) {
  if (key.repeat != 0) return;
  const SDL_Scancode scancode = key.keysym.scancode;
  if (const KeyCode code = keyFromScancode(scancode); code != KeyCode::None) setKey(code, kKeyboard, down);
  if (const int action = actionFromScancode(scancode); action != 0) setAction(action, kKeyboard, down);
  if (const StickDirection direction = directionFromScancode(scancode); direction != StickDirection::None) {
    // Each key holds its direction, so W and Up together need both let go.
    setDirection(keyDirections_, direction, static_cast<int>(scancode), down);
    updateStick();
  }
}

void SdlInputDevice::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
  // SDL also reports touches as a mouse; the fingers are reported on their own.
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  pointer_ = windowToScreen(static_cast<float>(motion.x), static_cast<float>(motion.y));
  pending_.push_back(InputEvent::pointer(0, InputEventType::PointerMoved, 0, pointer_));
}

void SdlInputDevice::handleMouseButton(const SDL_MouseButtonEvent& button, bool down) {
  const int index = pointerButtonIndex(button.button);
  if (button.which == SDL_TOUCH_MOUSEID || index < 0) return;
  pointer_ = windowToScreen(static_cast<float>(button.x), static_cast<float>(button.y));
  bool& isHeld = pointerHeld_[static_cast<std::size_t>(index)];
  // A release after everything was let go (focus loss) is not a second release.
  if (isHeld == down) return;
  isHeld = down;
  const InputEventType type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
  pending_.push_back(InputEvent::pointer(0, type, index, pointer_));
}

void SdlInputDevice::handleWheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  const Vector2 amount{wheel.preciseX * flip, wheel.preciseY * flip};
  pending_.push_back({InputEventType::PointerScrolled, 0, 0, amount});
}

void SdlInputDevice::handleFingerDown(const SDL_TouchFingerEvent& finger) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  if (findFinger(finger.fingerId) != nullptr) {
    handleFingerMove(finger, false);
    return;
  }
  const Finger added{finger.fingerId, freeFingerId(), touchToScreen(finger.x, finger.y)};
  fingers_.push_back(added);
  pending_.push_back(InputEvent::touch(0, InputEventType::TouchBegan, added.id, added.position));
}

void SdlInputDevice::handleFingerMove(const SDL_TouchFingerEvent& finger, bool lifted) {
  Finger* known = finger.touchId == SDL_MOUSE_TOUCHID ? nullptr : findFinger(finger.fingerId);
  if (known == nullptr) return;
  known->position = touchToScreen(finger.x, finger.y);
  const InputEventType type = lifted ? InputEventType::TouchEnded : InputEventType::TouchMoved;
  pending_.push_back(InputEvent::touch(0, type, known->id, known->position));
  if (lifted) std::erase_if(fingers_, [&](const Finger& f) { return f.sdlId == finger.fingerId; });
}

void SdlInputDevice::handleWindowEvent(const SDL_WindowEvent& window) {
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    releaseAll();
  } else if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    const Vector2 size{static_cast<float>(window.data1), static_cast<float>(window.data2)};
    Vector2 pixels = size;
    if (SDL_Window* sdlWindow = SDL_GetWindowFromID(window.windowID)) {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
      pixels = {static_cast<float>(w), static_cast<float>(h)};
    }
    setWindowSize(size, pixels);
  }
}

void SdlInputDevice::addGamepad(int deviceIndex) {
  if (!controllersStarted_ || SDL_IsGameController(deviceIndex) != SDL_TRUE) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (auto it = pads_.find(id); it != pads_.end() && it->second.controller != nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::warning("Gamepad " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
    return;
  }
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::info(std::string("Gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void SdlInputDevice::removeGamepad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  releasePad(it->second, padHolder(id));
  if (it->second.controller != nullptr) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  updateStick();
  Log::info("Gamepad disconnected");
}

void SdlInputDevice::handleAxis(const SDL_ControllerAxisEvent& axis) {
  const float value = std::clamp(static_cast<float>(axis.value) * kAxisScale, -1.0f, 1.0f);
  Pad& pad = pads_[axis.which];
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    pad.axes.x = value;
  } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    pad.axes.y = -value;  // SDL's y grows downwards; the stick's grows forwards.
  } else {
    return;
  }
  updateStick();
}

void SdlInputDevice::handleControllerButton(const SDL_ControllerButtonEvent& button, bool down) {
  const int holder = padHolder(button.which);
  Pad& pad = pads_[button.which];
  if (const int action = actionFromControllerButton(button.button); action != 0) {
    setAction(action, holder, down);
  }
  if (button.button == SDL_CONTROLLER_BUTTON_START || button.button == SDL_CONTROLLER_BUTTON_BACK) {
    setKey(KeyCode::Escape, holder, down);
  }
  const StickDirection direction = directionFromControllerButton(button.button);
  if (direction != StickDirection::None) {
    setDirection(pad.directions, direction, holder, down);
    updateStick();
  }
}

void SdlInputDevice::setAction(int button, int holder, bool down) {
  ButtonState& state = actions_[static_cast<std::size_t>(button - 1)];
  const bool wasHeld = state.held();
  down ? state.press(holder) : state.release(holder);
  if (state.held() != wasHeld) pending_.push_back(InputEvent::action(0, button, down));
}

void SdlInputDevice::setKey(KeyCode key, int holder, bool down) {
  ButtonState& state = keys_[static_cast<std::size_t>(key)];
  const bool wasHeld = state.held();
  down ? state.press(holder) : state.release(holder);
  if (state.held() != wasHeld) pending_.push_back(InputEvent::key(0, key, down));
}

void SdlInputDevice::setDirection(Directions& directions, StickDirection direction, int holder, bool down) {
  ButtonState& state = directions[static_cast<std::size_t>(directionIndex(direction))];
  down ? state.press(holder) : state.release(holder);
}

void SdlInputDevice::releasePad(Pad& pad, int holder) {
  for (int button = 1; button <= kActionCount; ++button) setAction(button, holder, false);
  setKey(KeyCode::Escape, holder, false);
  pad.axes = Vector2::zero();
  pad.directions = {};
}

void SdlInputDevice::releaseAll() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].held()) pending_.push_back(InputEvent::action(0, static_cast<int>(i) + 1, false));
    actions_[i] = {};
  }
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].held()) pending_.push_back(InputEvent::key(0, static_cast<KeyCode>(i), false));
    keys_[i] = {};
  }
  keyDirections_ = {};
  for (auto& [id, pad] : pads_) {
    pad.axes = Vector2::zero();
    pad.directions = {};
  }
  updateStick();
  for (std::size_t i = 0; i < pointerHeld_.size(); ++i) {
    if (pointerHeld_[i]) {
      pending_.push_back(InputEvent::pointer(0, InputEventType::PointerUp, static_cast<int>(i), pointer_));
    }
    pointerHeld_[i] = false;
  }
  for (const Finger& finger : fingers_) {
    pending_.push_back(InputEvent::touch(0, InputEventType::TouchCanceled, finger.id, finger.position));
  }
  fingers_.clear();
}

Vector2 SdlInputDevice::directionsVector(const Directions& directions) {
  const Vector2 raw{held(directions[3]) - held(directions[2]), held(directions[0]) - held(directions[1])};
  return raw.magnitude() > 1.0f ? raw.normalized() : raw;
}

Vector2 SdlInputDevice::deadZoned(Vector2 axes) {
  const float length = axes.magnitude();
  if (length <= kStickDeadZone) return Vector2::zero();
  // Rescaled so the stick still reaches every value from 0 just past the dead zone.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return axes * (scaled / length);
}

void SdlInputDevice::updateStick() {
  Vector2 strongest = directionsVector(keyDirections_);
  for (const auto& [id, pad] : pads_) {
    const Vector2 digital = directionsVector(pad.directions);
    const Vector2 padStick = digital == Vector2::zero() ? deadZoned(pad.axes) : digital;
    if (padStick.magnitude() > strongest.magnitude()) strongest = padStick;
  }
  if (strongest == stick_) return;
  stick_ = strongest;
  pending_.push_back(InputEvent::stick(0, stick_));
}

Vector2 SdlInputDevice::windowToScreen(float x, float y) const {
  // SDL names a pixel by its top-left corner; the game gets its centre, so
  // the bottom row is 0.5 and not 1.
  const Vector2 scale{screenSize_.x / windowSize_.x, screenSize_.y / windowSize_.y};
  return {(x + 0.5f) * scale.x, (windowSize_.y - y - 0.5f) * scale.y};
}

Vector2 SdlInputDevice::touchToScreen(float x, float y) const {
  return {x * screenSize_.x, (1.0f - y) * screenSize_.y};
}

int SdlInputDevice::freeFingerId() const {
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  return id;
}

SdlInputDevice::Finger* SdlInputDevice::findFinger(SDL_FingerID id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.sdlId == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

}  // namespace dogsim
