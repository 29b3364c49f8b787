#pragma once

#include <memory>

#include "platform/engine/behaviour.h"

namespace dogsim {

class AudioClip;
struct Template;

/// A machine that pitches balls for the dog to catch or bat away.
class ScenePitchingMachineAction : public Behaviour {
 public:
  /// The ball it pitches; its body takes the pitch.
  const Template* projectile = nullptr;
  std::shared_ptr<AudioClip> shootClip;

  /// Pitches one ball from just in front of the machine, forwards and up,
  /// with the pitch sound.
  void Pitch();

 private:
  static constexpr float kForwardForce = 10000.0f;
  static constexpr float kUpForce = 5000.0f;
};

}  // namespace dogsim
