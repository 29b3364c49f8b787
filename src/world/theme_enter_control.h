#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class Animation;
class Animator;
class Camera;
class GameObject;
class PlayerMoveController;

/// A theme zone: when the dog walks in, the HUD offers an enter button;
/// entering plays the zone's short scene with its own camera and sounds
/// while the dog is hidden, and leaving it cheers the dog up (+20 happiness).
class ThemeEnterControl : public Behaviour {
 public:
  bool IsAutoExit = false;
  bool IsHideControl = true;
  bool IsPlay = false;
  /// The zone's scene, played from its start on entry.
  Ref<Animation> AniSet;
  /// The exit button's animation, optional.
  Ref<Animator> ButtonAni;
  Ref<GameObject> Sounds;
  Ref<GameObject> PlayCamera;
  /// The map's camera, switched off while the zone plays.
  Ref<Camera> MainCamera;
  Ref<PlayerMoveController> MoveSet;
  /// Told true on entry and false on exit.
  std::function<void(bool)> EnterCall;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// The HUD's enter button. Ignored while the zone already plays, so the
  /// map's camera is never lost.
  void Enter();
  /// The exit button: its press animation and sound, then `DelayExit`.
  void Exit();
  /// Leaves at once (after a video).
  void AdsCall();
  /// A second after the exit button, `ExitCall`.
  Routine DelayExit();
  void ExitCall();

 private:
  void PlayFromStart();
  void ShowScene(bool shown);
  float SceneLength() const;
  Routine ExitAfterScene(float seconds);
};

}  // namespace dogsim
