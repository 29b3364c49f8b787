#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/event_system.h"

namespace dogsim {
namespace {

bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Vector2 clampAxes(Vector2 v) { return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)}; }

bool isTouchEnd(InputEventType type) {
  return type == InputEventType::TouchEnded || type == InputEventType::TouchCanceled;
}

InputEventType phaseEvent(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Ended:
      return InputEventType::TouchEnded;
    case TouchPhase::Canceled:
      return InputEventType::TouchCanceled;
    case TouchPhase::Began:
      return InputEventType::TouchBegan;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      break;
  }
  return InputEventType::TouchMoved;
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  controlsSource_ = newSource();
  touchControls_.layout(engine_.screenSize());
}

void InputSystem::addDeviceImpl(std::unique_ptr<InputDevice> device) {
  device->attach(newSource());
  devices_.push_back(std::move(device));
}

void InputSystem::removeDevice(const InputDevice& device) {
  std::erase_if(devices_, [&](const std::unique_ptr<InputDevice>& d) { return d.get() == &device; });
}

void InputSystem::frameBegin() {
  beginFrame();
  polled_.clear();
  for (const auto& device : devices_) device->poll(polled_);
  if (deviceEventsListener_) deviceEventsListener_(polled_);
  // What applying queues waits for the next frame. The lists trade places
  // and keep their storage, so a frame's input costs no allocation.
  frameEvents_.clear();
  frameEvents_.swap(queued_);
  frameEvents_.insert(frameEvents_.end(), polled_.begin(), polled_.end());
  for (const InputEvent& event : frameEvents_) apply(event);
  publishTouches();
}

void InputSystem::beginFrame() {
  for (auto& b : actions_) b.beginFrame();
  for (auto& b : keys_) b.beginFrame();
  keyPressTaken_.fill(false);
  for (auto& b : pointerButtons_) b.beginFrame();
  pointerDelta_ = Vector2::zero();
  scrollDelta_ = Vector2::zero();
  pointerEvents_.clear();
  deferredFingers_.clear();
  touchControls_.layout(engine_.screenSize());
  advanceTouches();
}

void InputSystem::advanceTouches() {
  std::erase_if(tracks_, [](const TouchTrack& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (TouchTrack& t : tracks_) {
    t.touch.deltaPosition = Vector2::zero();
    t.touch.phase = t.endPending ? t.pendingEnd : TouchPhase::Stationary;
    t.endPending = false;
  }
}

void InputSystem::apply(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::StickMoved:
      applyStick(event);
      break;
    case InputEventType::ActionDown:
    case InputEventType::ActionUp:
      applyAction(event);
      break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      applyKey(event);
      break;
    case InputEventType::PointerMoved:
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
    case InputEventType::PointerScrolled:
      applyPointer(event);
      break;
    case InputEventType::TouchBegan:
    case InputEventType::TouchMoved:
    case InputEventType::TouchEnded:
    case InputEventType::TouchCanceled:
      applyTouch(event);
      break;
  }
}

void InputSystem::applyStick(const InputEvent& event) {
  Vector2 axes = event.value;
  if (!finite(axes)) {
    Log::warning("Input: stick value is not a number; read as centred");
    axes = Vector2::zero();
  }
  axes = clampAxes(axes);
  for (auto& [source, value] : sticks_) {
    if (source == event.source) {
      value = axes;
      return;
    }
  }
  sticks_.emplace_back(event.source, axes);
}

void InputSystem::applyAction(const InputEvent& event) {
  if (event.code < 1 || event.code > kActionButtonCount) {
    Log::warning("Input: there is no action button " + std::to_string(event.code));
    return;
  }
  ButtonState& b = actions_[static_cast<std::size_t>(event.code - 1)];
  event.type == InputEventType::ActionDown ? b.press(event.source) : b.release(event.source);
}

void InputSystem::applyKey(const InputEvent& event) {
  if (event.code <= 0 || event.code >= kKeyCodeCount) {
    Log::warning("Input: unknown key code " + std::to_string(event.code));
    return;
  }
  ButtonState& b = keys_[static_cast<std::size_t>(event.code)];
  event.type == InputEventType::KeyDown ? b.press(event.source) : b.release(event.source);
}

void InputSystem::applyPointer(const InputEvent& event) {
  if (!finite(event.value)) {
    Log::warning("Input: pointer position is not a number; event dropped");
    return;
  }
  if (event.type == InputEventType::PointerScrolled) {
    scrollDelta_ += event.value;
    return;
  }
  const bool isButton = event.type != InputEventType::PointerMoved;
  if (isButton && (event.code < 0 || event.code >= kPointerButtonCount)) {
    Log::warning("Input: there is no pointer button " + std::to_string(event.code));
    return;
  }
  pointerDelta_ += event.value - pointerPosition_;
  pointerPosition_ = event.value;
  if (event.type == InputEventType::PointerDown) {
    pointerButtons_[static_cast<std::size_t>(event.code)].press(0);
  }
  if (event.type == InputEventType::PointerUp) {
    pointerButtons_[static_cast<std::size_t>(event.code)].release(0);
  }
  pointerEvents_.push_back(event);
  if (event.derived) return;
  pointerUiId_ = kMousePointerId;
  if (event.type == InputEventType::PointerDown && event.code == 0) pressOnControls_ = false;
  forwardPointer(event);
  if (pointerDrivesTouches_) deriveTouchFromPointer(event);
}

void InputSystem::forwardPointer(const InputEvent& event) {
  EventSystem* ui = forwardsToUi_ ? EventSystem::current() : nullptr;
  if (ui == nullptr) return;
  if (event.type == InputEventType::PointerMoved) ui->pointerMove(kMousePointerId, event.value);
  if (event.code != 0) return;  // the UI answers the primary button only
  if (event.type == InputEventType::PointerDown) ui->pointerDown(kMousePointerId, event.value);
  if (event.type == InputEventType::PointerUp) ui->pointerUp(kMousePointerId, event.value);
}

void InputSystem::forwardTouch(const InputEvent& event) {
  EventSystem* ui = forwardsToUi_ ? EventSystem::current() : nullptr;
  if (ui == nullptr) return;
  switch (event.type) {
    case InputEventType::TouchBegan:
      ui->pointerDown(event.code, event.value);
      break;
    case InputEventType::TouchMoved:
      ui->pointerMove(event.code, event.value);
      break;
    case InputEventType::TouchEnded:
      ui->pointerUp(event.code, event.value);
      break;
    case InputEventType::TouchCanceled:
      ui->pointerCancel(event.code);
      break;
    default:
      break;
  }
}

void InputSystem::deriveTouchFromPointer(const InputEvent& event) {
  InputEvent touch = InputEvent::touch(event.source, InputEventType::TouchMoved, kPointerFinger, event.value);
  touch.derived = true;
  if (event.type == InputEventType::PointerDown && event.code == 0) {
    touch.type = InputEventType::TouchBegan;
  } else if (event.type == InputEventType::PointerUp && event.code == 0) {
    touch.type = InputEventType::TouchEnded;
  } else if (event.type != InputEventType::PointerMoved || !pointerHeld(0)) {
    return;
  }
  applyTouch(touch);
  if (touch.type == InputEventType::TouchBegan) pressOnControls_ = touchControls_.holds(kPointerFinger);
}

void InputSystem::applyTouch(const InputEvent& event) {
  if (!finite(event.value)) {
    Log::warning("Input: touch position is not a number; event dropped");
    return;
  }
  if (std::find(deferredFingers_.begin(), deferredFingers_.end(), event.code) != deferredFingers_.end()) {
    queued_.push_back(event);
    return;
  }
  const TouchTrack* track = findTouch(event.code);
  if (event.type == InputEventType::TouchBegan && track != nullptr) {
    if (track->endPending || isTouchEnd(phaseEvent(track->touch.phase))) {
      // The same finger id landed again before this frame ended: it is a
      // new touch, read from the next frame on.
      deferredFingers_.push_back(event.code);
      queued_.push_back(event);
      return;
    }
    Log::warning("Input: finger " + std::to_string(event.code) + " landed twice; read as a move");
  }
  if (event.type != InputEventType::TouchBegan && track == nullptr) return;
  updateTouchTrack(event);
  std::vector<InputEvent> made;
  const bool onControls = touchControls_.handle(event, controlsSource_, made);
  for (const InputEvent& e : made) apply(e);
  if (onControls || event.derived) return;
  forwardTouch(event);
  if (touchesDrivePointer_) derivePointerFromTouch(event);
}

void InputSystem::updateTouchTrack(const InputEvent& event) {
  TouchTrack* track = findTouch(event.code);
  if (track == nullptr) {
    tracks_.push_back({Touch{event.code, TouchPhase::Began, event.value, Vector2::zero()}});
    return;
  }
  Touch& t = track->touch;
  t.deltaPosition += event.value - t.position;
  t.position = event.value;
  if (track->endPending) return;
  const bool landedThisFrame = t.phase == TouchPhase::Began;
  if (isTouchEnd(event.type)) {
    const TouchPhase end =
        event.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    if (landedThisFrame) {
      track->endPending = true;
      track->pendingEnd = end;
    } else {
      t.phase = end;
    }
  } else if (!landedThisFrame && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
    t.phase = TouchPhase::Moved;
  }
}

void InputSystem::derivePointerFromTouch(const InputEvent& event) {
  if (event.type == InputEventType::TouchBegan && primaryFinger_ < 0) primaryFinger_ = event.code;
  if (event.code != primaryFinger_) return;
  pointerUiId_ = event.code;
  InputEvent pointer = InputEvent::pointer(event.source, InputEventType::PointerMoved, 0, event.value);
  pointer.derived = true;
  if (event.type == InputEventType::TouchBegan) pointer.type = InputEventType::PointerDown;
  if (isTouchEnd(event.type)) {
    pointer.type = InputEventType::PointerUp;
    primaryFinger_ = -1;
  }
  applyPointer(pointer);
}

InputSystem::TouchTrack* InputSystem::findTouch(int fingerId) {
  for (TouchTrack& t : tracks_) {
    if (t.touch.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void InputSystem::publishTouches() {
  touches_.clear();
  for (const TouchTrack& t : tracks_) touches_.push_back(t.touch);
}

Vector2 InputSystem::stick() const {
  Vector2 best;
  for (const auto& [source, value] : sticks_) {
    if (value.magnitude() > best.magnitude()) best = value;
  }
  return best;
}

bool InputSystem::actionHeld(int button) const {
  return button >= 1 && button <= kActionButtonCount && actions_[static_cast<std::size_t>(button - 1)].held();
}

bool InputSystem::actionPressed(int button) const {
  return button >= 1 && button <= kActionButtonCount &&
         actions_[static_cast<std::size_t>(button - 1)].pressed();
}

bool InputSystem::actionReleased(int button) const {
  return button >= 1 && button <= kActionButtonCount &&
         actions_[static_cast<std::size_t>(button - 1)].released();
}

bool InputSystem::keyHeld(KeyCode key) const {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount && keys_[static_cast<std::size_t>(i)].held();
}

bool InputSystem::keyPressed(KeyCode key) const {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount && keys_[static_cast<std::size_t>(i)].pressed();
}

bool InputSystem::takeKeyPress(KeyCode key) {
  if (!keyPressed(key)) return false;
  bool& taken = keyPressTaken_[static_cast<std::size_t>(key)];
  if (taken) return false;
  taken = true;
  return true;
}

bool InputSystem::keyReleased(KeyCode key) const {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCodeCount && keys_[static_cast<std::size_t>(i)].released();
}

bool InputSystem::pointerHeld(int button) const {
  return button >= 0 && button < kPointerButtonCount &&
         pointerButtons_[static_cast<std::size_t>(button)].held();
}

bool InputSystem::pointerPressed(int button) const {
  return button >= 0 && button < kPointerButtonCount &&
         pointerButtons_[static_cast<std::size_t>(button)].pressed();
}

bool InputSystem::pointerReleased(int button) const {
  return button >= 0 && button < kPointerButtonCount &&
         pointerButtons_[static_cast<std::size_t>(button)].released();
}

void InputSystem::setTouchControlsShown(bool shown) {
  if (!shown && touchControls_.shown()) {
    for (auto& b : actions_) b.drop(controlsSource_);
    std::erase_if(sticks_, [&](const auto& s) { return s.first == controlsSource_; });
  }
  touchControls_.setShown(shown);
}

}  // namespace dogsim
