#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine_module.h"
#include "platform/engine/event.h"
#include "platform/engine/vector2.h"
#include "platform/input/button_state.h"
#include "platform/input/input_device.h"
#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/input/touch_controls.h"

namespace dogsim {

class Engine;

/// The input of a run, as the game reads it during a frame: the virtual
/// stick, four action buttons, keys, the pointer, raw touches and the
/// on-screen touch controls. At the start of each frame it polls every
/// device and applies what they saw, so everything read during the frame
/// describes the same instant and each edge shows in exactly one frame.
class InputSystem final : public EngineModule {
 public:
  static constexpr int kActionButtonCount = 4;
  static constexpr int kPointerButtonCount = 3;
  static constexpr int kMousePointerId = -1;

  explicit InputSystem(Engine& engine);

  int order() const override { return -1000; }
  void frameBegin() override;

  /// Adds a device; it is polled from the next frame on.
  template <typename T>
  T& addDevice(std::unique_ptr<T> device) {
    T& ref = *device;
    addDeviceImpl(std::move(device));
    return ref;
  }
  void removeDevice(const InputDevice& device);
  /// A source id for a sender that is not a device, such as an on-screen
  /// HUD button that acts as an action button.
  int newSource() { return ++lastSource_; }
  /// Queues an event for the start of the next frame.
  void queue(const InputEvent& event) { queued_.push_back(event); }
  /// Called at the start of each frame with what the devices gave, before
  /// it is applied (a replay recording listens); empty: no listener.
  using DeviceEventsListener = std::function<void(const std::vector<InputEvent>&)>;
  void setDeviceEventsListener(DeviceEventsListener listener) { deviceEventsListener_ = std::move(listener); }

  /// The stick, each axis in -1..1: the most deflected source wins.
  Vector2 stick() const;
  /// Action buttons 1..4. Unknown buttons read as not held.
  bool actionHeld(int button) const;
  bool actionPressed(int button) const;
  bool actionReleased(int button) const;

  bool keyHeld(KeyCode key) const;
  bool keyPressed(KeyCode key) const;
  bool keyReleased(KeyCode key) const;
  /// A key press that one reader acts on: true for the first caller in the
  /// frame the key went down, false for every later one.
  bool takeKeyPress(KeyCode key);

  /// Screen pixels from the lower-left corner.
  Vector2 pointerPosition() const { return pointerPosition_; }
  Vector2 pointerDelta() const { return pointerDelta_; }
  Vector2 scrollDelta() const { return scrollDelta_; }
  /// Pointer buttons 0..2.
  bool pointerHeld(int button) const;
  bool pointerPressed(int button) const;
  bool pointerReleased(int button) const;
  /// This frame's pointer moves, presses and releases in order, for those
  /// that need each step (the UI's event system).
  const std::vector<InputEvent>& pointerEvents() const { return pointerEvents_; }

  /// Every finger on the screen in this frame, in the order they landed.
  const std::vector<Touch>& touches() const { return touches_; }

  bool touchControlsShown() const { return touchControls_.shown(); }
  /// Switches the on-screen controls on or off as a whole. Switching them
  /// off lets go of what they hold without release edges.
  void setTouchControlsShown(bool shown);
  const TouchControls& touchControls() const { return touchControls_; }

  /// The first finger drives the pointer (a phone); on by default.
  void setTouchesDrivePointer(bool on) { touchesDrivePointer_ = on; }
  /// The primary pointer button acts as a finger (a desktop without a
  /// touch screen plays the touch toys and on-screen controls with it).
  void setPointerDrivesTouches(bool on) { pointerDrivesTouches_ = on; }
  bool pointerDrivesTouches() const { return pointerDrivesTouches_; }
  /// Presses, moves and releases go on to the UI's event system: the mouse
  /// as pointer kMousePointerId, each finger off the on-screen controls as
  /// its own pointer. On by default.
  void setForwardsToUi(bool on) { forwardsToUi_ = on; }
  /// The UI pointer id of whatever drove the pointer last (the mouse or the
  /// first finger), to ask the UI whether the pointer is over it.
  int pointerUiId() const { return pointerUiId_; }
  /// True when the last primary press of the pointer landed on an
  /// on-screen control (the pointer acting as a finger), so it is no press
  /// on the world behind.
  bool pointerPressOnTouchControls() const { return pressOnControls_; }

 private:
  static constexpr int kPointerFinger = 0;
  struct TouchTrack {
    Touch touch;
    // A finger that lands and lifts between two frames shows Began in one
    // frame and its end in the next, so no reader misses the landing.
    bool endPending = false;
    TouchPhase pendingEnd = TouchPhase::Ended;
  };

  void addDeviceImpl(std::unique_ptr<InputDevice> device);
  void beginFrame();
  void advanceTouches();
  void apply(const InputEvent& event);
  void applyStick(const InputEvent& event);
  void applyAction(const InputEvent& event);
  void applyKey(const InputEvent& event);
  void applyPointer(const InputEvent& event);
  void applyTouch(const InputEvent& event);
  void updateTouchTrack(const InputEvent& event);
  void deriveTouchFromPointer(const InputEvent& event);
  void derivePointerFromTouch(const InputEvent& event);
  void forwardPointer(const InputEvent& event);
  void forwardTouch(const InputEvent& event);
  TouchTrack* findTouch(int fingerId);
  void publishTouches();

  Engine& engine_;
  std::vector<std::unique_ptr<InputDevice>> devices_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> polled_;
  std::vector<InputEvent> frameEvents_;
  DeviceEventsListener deviceEventsListener_;
  int lastSource_ = 0;
  int controlsSource_ = 0;

  std::vector<std::pair<int, Vector2>> sticks_;
  std::array<ButtonState, kActionButtonCount> actions_{};
  std::array<ButtonState, kKeyCodeCount> keys_{};
  std::array<bool, kKeyCodeCount> keyPressTaken_{};
  std::array<ButtonState, kPointerButtonCount> pointerButtons_{};
  Vector2 pointerPosition_;
  Vector2 pointerDelta_;
  Vector2 scrollDelta_;
  std::vector<InputEvent> pointerEvents_;

  std::vector<TouchTrack> tracks_;
  std::vector<Touch> touches_;
  std::vector<int> deferredFingers_;
  int primaryFinger_ = -1;
  TouchControls touchControls_;
  bool touchesDrivePointer_ = true;
  bool pointerDrivesTouches_ = false;
  bool forwardsToUi_ = true;
  int pointerUiId_ = kMousePointerId;
  bool pressOnControls_ = false;
};

}  // namespace dogsim
