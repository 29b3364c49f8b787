#pragma once

#include <string>
#include <vector>

#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace dogsim {

/// The keys that move one named joint of a figure through a clip: turns
/// and shifts away from the joint's rest placement, each at a time in
/// seconds. Between keys a turn is eased along the shortest arc and a
/// shift moves in a straight line.
class JointCurve {
 public:
  explicit JointCurve(std::string joint) : joint_(std::move(joint)) {}

  const std::string& joint() const { return joint_; }

  /// Adds a turn key (Euler degrees, as the editor shows them); keys stay
  /// sorted by time, and a key at the time of another replaces it.
  JointCurve& rotation(float time, Vector3 eulerDegrees);
  /// Adds a shift key in the joint parent's frame.
  JointCurve& position(float time, Vector3 offset);
  bool hasRotation() const { return !rotations_.empty(); }
  bool hasPosition() const { return !positions_.empty(); }

  /// The turn at `time`. With a `loopLength` above 0 the curve repeats
  /// every loopLength seconds, easing from its last key back into its
  /// first; otherwise it holds its first key before it and its last after.
  /// No keys: no turn.
  Quaternion rotationAt(float time, float loopLength = 0.0f) const;
  /// The shift at `time`, read like rotationAt. No keys: no shift.
  Vector3 positionAt(float time, float loopLength = 0.0f) const;

 private:
  template <typename T>
  struct Key {
    float time;
    T value;
  };

  template <typename T>
  static void insert(std::vector<Key<T>>& keys, float time, T value);
  template <typename T, typename Blend>
  static T sample(const std::vector<Key<T>>& keys, float time, float loopLength, T none, Blend blend);

  std::string joint_;
  std::vector<Key<Quaternion>> rotations_;
  std::vector<Key<Vector3>> positions_;
};

}  // namespace dogsim
