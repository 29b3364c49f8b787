#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class AudioClip;
class GameObject;

/// A frisbee the player drags with a finger and lets fly: it rises to half
/// again its release height, glides down and forwards, spinning, and comes
/// to rest just above the ground.
class ToyFrisbee : public Behaviour {
 public:
  /// The last frisbee created.
  static Ref<ToyFrisbee> instance;

  /// The frisbee shown in the dog's mouth.
  Ref<GameObject> dogfrisbee;
  /// The play area, with a box collider; the flight ends at its far side.
  Ref<GameObject> floor;
  Vector3 snap_position;
  /// Where the touch began.
  Vector3 begin;
  /// The resting height.
  float distance_y = 0.05f;
  bool is_move_frisbee = false;
  Vector3 toy_begin_pos;
  /// Flying.
  bool is_flay = false;
  Vector3 begin_flay_pos;
  std::shared_ptr<AudioClip> frisbeeshoot;
  std::shared_ptr<AudioClip> frisbeedown;
  /// Past the top of the arc.
  bool is_top = false;
  bool is_checktoget = true;
  Vector3 _Toyposition;  // NOLINT(bugprone-reserved-identifier): the toy's own name
  Vector2 randomposition;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void TouchBegin(float x, float y);
  void TouchMove(float x, float y);
  void TouchEnd();
  /// One frame of the flight.
  void CheckFrisbeeFlay();

  Vector3 GetToyFrisbeePosition();
  /// Not flying, so the dog may pick it up.
  bool GetCanDiao() const;
  /// The dog has it: the one in its mouth shows and the toy goes out of sight.
  void GetFrisBeeEnd();
  /// The dog put it down at (x, z).
  void GetFirsBeeBackEnd(float x, float y, float z);
  /// The point of the floor under the lower middle of the screen, or zero.
  Vector3 GetBackPosition() const;

 private:
  bool TouchHitsToy(float x, float y) const;
  void Drag(float x, float y);
  void Fly(float dt);
  void Spin();
};

}  // namespace dogsim
