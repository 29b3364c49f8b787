#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class Transform;

/// A simple door that a click swings open or shut; with `autoOpen` the dog
/// standing at it opens it too.
class OpenDoor : public Behaviour {
 public:
  /// The leaf that turns; without one the door does nothing.
  Ref<Transform> door;
  bool autoOpen = true;
  /// How fast the leaf eases towards its angles.
  float smooth = 15.0f;
  /// Degrees about the vertical axis from closed to open.
  float DoorOpenAngle = 90.0f;
  std::vector<std::string> tagsToOpen{"Player"};
  bool open = false;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnTriggerStay(Collider& other) override;

 private:
  bool OpensFor(const Collider& other) const;

  Vector3 closedAngles_;
  Vector3 openAngles_;
  bool ready_ = false;
};

}  // namespace dogsim
