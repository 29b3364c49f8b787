#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

class AudioSource;
class Flock;
class GameObject;
class Transform;
struct Template;

/// A flock of birds that wheels about a goal within its flight box and,
/// with `playerAvoidance`, takes off when the dog comes near.
class GlobalFlock : public Behaviour {
 public:
  /// One bird; each copy carries a `Flock`.
  const Template* birdPrefab = nullptr;
  /// Half extents of the flight box around the flock.
  Vector3 flightLimits{5.0f, 5.0f, 5.0f};
  int numBirds = 38;
  std::vector<Ref<GameObject>> allBirds;
  Vector3 goalPos;
  bool playerAvoidance = false;
  /// Where the birds rest and return to.
  Ref<Transform> returnPos;
  Ref<AudioSource> takeoffAud;
  bool playerAlert = false;

  void Start() override;
  void Update() override;
  /// The dog coming in sends the birds up, with the take-off sound and
  /// quest message 0, once per entry; a bird (tagged "Pigeon") coming in
  /// lands. The dog leaving sends the birds back to their rest.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Sets every bird's speed.
  void BirdSpeed(float speed);

 private:
  /// In 10000: the chance each frame that the flock picks a new goal.
  static constexpr int kNewGoalChance = 50;

  void SpawnBirds();
  Vector3 RandomPointInFlightBox() const;
  void MaybePickNewGoal();
  void TakeOff();
  static void SetFlying(GameObject& bird, bool flying);

  RootContacts dogs_;
};

}  // namespace dogsim
