#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class AudioSource;
class Rigidbody;

/// A loose ball or can the dog knocks about: it clatters when hit, thuds
/// when it lands and rolls with a looped sound while it is fast on the floor.
class SceneHitItem : public Behaviour {
 public:
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> hitClip;
  std::shared_ptr<AudioClip> dropClip;
  std::shared_ptr<AudioClip> rollClip;
  /// The item's body; its own when the scene leaves it empty.
  Ref<Rigidbody> rigid;
  bool isRolling = false;

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  /// Faster than this counts as moving.
  static constexpr float kMovingSpeed = 1.0f;

  float Speed() const;
  void PlayOnce(const std::shared_ptr<AudioClip>& clip) const;
  void StartRolling();
  void LetRollRunOut();
};

}  // namespace dogsim
