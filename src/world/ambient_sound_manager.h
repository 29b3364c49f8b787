#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioSource;
class Collider;
class SkyManager;
class Transform;

/// The sounds of the outdoors around the player: a loop of birdsong by day
/// and of crickets at night, cross-faded as the sky's day and night change,
/// and a loop of lapping water that grows louder as the player comes near a
/// water volume. The loader tells it the player object (the dog).
class AmbientSoundManager : public Behaviour {
 public:
  /// Whose ears the water is measured from; without one the water is silent.
  Ref<Transform> player;
  /// The day and night clock; without one set the map's sky is used, and
  /// without any sky it is always day.
  Ref<SkyManager> skyManager;
  /// Looping sources for the three layers of sound.
  Ref<AudioSource> daySource;
  Ref<AudioSource> nightSource;
  Ref<AudioSource> waterSource;
  float dayVolume = 0.5f;
  float nightVolume = 0.45f;
  float waterVolume = 0.7f;
  /// Seconds over which day and night sounds cross-fade.
  float fadeSeconds = 3.0f;
  /// The water is heard fully at its edge and fades out over this distance.
  float waterHearingDistance = 18.0f;
  /// Volumes of water; when none are set, every collider on the water layer found at start.
  std::vector<Ref<Collider>> waterVolumes;

  void Start() override;
  void Update() override;

  /// How far the night sounds have faded in: 0 day, 1 night.
  float nightBlend() const { return nightBlend_; }
  /// Metres from the player to the nearest water volume, or a negative
  /// number when there is no player or no water.
  float distanceToWater() const;

 private:
  void findWater();
  /// The game's sound volume turns the outdoors down too.
  void sendIntoSoundVolume();
  void fadeTowards(bool night);
  static void playAt(AudioSource* source, float volume);

  float nightBlend_ = 0.0f;
};

}  // namespace dogsim
