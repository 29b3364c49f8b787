#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class Animator;
class BombUI;
class CameraAim;
class CameraFollow;
class GameObject;
class StateDrivenCamera;
class Text;
class Transform;
class VirtualCamera;
struct Template;

/// A time bomb that counts down from the map's start. When the dog walks
/// up, the camera closes in on it and the wire panel opens: wire 2 defuses
/// it, any other wire sets it off, and so does the end of the countdown.
/// Either way the countdown ends for the rest of the map.
class BombControl : public Behaviour {
 public:
  static constexpr int kDefusingWire = 2;
  static constexpr float kExplosionSeconds = 4.0f;

  const Template* ExplosionPrefab = nullptr;
  /// The timer shown on the bomb.
  Ref<Text> TimeMesh;
  /// Seconds left.
  int BombTime = 180;
  /// The warning light, switched on in the last 30 seconds.
  Ref<Animator> RedLight;
  Ref<StateDrivenCamera> StateCamera;
  Ref<dogsim::VirtualCamera> VirtualCamera;
  Ref<CameraAim> VirtualCameraAim;
  Ref<CameraFollow> VirtualCameraFollow;
  /// The wire panel "Panel_Bomb" under "Canvas".
  Ref<GameObject> BombUIObj;
  Ref<BombUI> BombUISet;
  /// The follow offset to restore.
  Vector3 m_FollowOffset;
  /// The dog, as the camera followed it at the start.
  Ref<Transform> PlayerTrans;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  /// One second off the countdown and the timer's text.
  void SetTime();
  /// Ends the countdown: explodes (message 1) or is defused (message 0).
  /// Only the first call counts.
  void SetBombState(bool isExplosion);
  bool resolved() const { return resolved_; }

  /// "0" + minutes + ":" + seconds, the seconds in two digits (179 -> "02:59").
  static std::string TimerText(int seconds);

 private:
  void FindCamera();
  void FindPanel();
  Routine CountDown();
  void FocusCamera();
  void RestoreCamera();
  void Explode();
  void SetFollowOffset(Vector3 offset);

  bool resolved_ = false;
};

}  // namespace dogsim
