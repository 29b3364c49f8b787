#pragma once

#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;

/// Judges a throw of the ball at a basketball ring: through "RingTrigger",
/// then into and out of "NetTrigger" is a goal (a clear one when the ball
/// never touched the ring); a second bounce on the floor, a dead zone,
/// falling past the ring or coming to rest is a miss. The ball is ready
/// again the frame after it was judged.
class BallControl : public Behaviour {
 public:
  static Event<> OnThrow;
  static Event<bool> OnGoal;
  static Event<> OnFail;

  bool thrown = false;
  bool floored = false;
  /// Went through the ring trigger.
  bool passed1 = false;
  /// Reached the net trigger.
  bool passed2 = false;
  bool failed = false;
  bool goaled = false;
  /// No contact with the ring in this throw.
  bool clear = true;
  Ref<GameObject> ring;
  Ref<AudioSource> audioSource;
  Ref<Rigidbody> thisRigidbody;
  std::vector<std::shared_ptr<AudioClip>> whoosh;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  void SetThrown();
  /// Once per throw, never after a miss.
  void SetGoaled();
  /// Once per throw, never after a goal.
  void SetFailed();
  /// Clears the throw's flags: the ball is ready for the next throw.
  void ResetBall();

 private:
  void PlayWhoosh();
  bool FellPastTheRing() const;
};

}  // namespace dogsim
