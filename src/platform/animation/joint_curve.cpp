#include "platform/animation/joint_curve.h"

#include <algorithm>
#include <cmath>

namespace dogsim {

JointCurve& JointCurve::rotation(float time, Vector3 eulerDegrees) {
  insert(rotations_, time, Quaternion::euler(eulerDegrees));
  return *this;
}

JointCurve& JointCurve::position(float time, Vector3 offset) {
  insert(positions_, time, offset);
  return *this;
}

Quaternion JointCurve::rotationAt(float time, float loopLength) const {
  return sample(rotations_, time, loopLength, Quaternion::identity(), Quaternion::slerp);
}

Vector3 JointCurve::positionAt(float time, float loopLength) const {
  return sample(positions_, time, loopLength, Vector3::zero(), Vector3::lerp);
}

template <typename T>
void JointCurve::insert(std::vector<Key<T>>& keys, float time, T value) {
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key<T>& key, float t) { return key.time < t; });
  if (at != keys.end() && at->time == time) {
    at->value = value;
    return;
  }
  keys.insert(at, Key<T>{time, value});
}

template <typename T, typename Blend>
T JointCurve::sample(const std::vector<Key<T>>& keys, float time, float loopLength, T none, Blend blend) {
  if (keys.empty()) return none;
  if (!std::isfinite(time)) return keys.front().value;
  const Key<T>& first = keys.front();
  const Key<T>& last = keys.back();
  const bool loops = loopLength > 0.0f && std::isfinite(loopLength);
  if (loops) time = first.time + std::fmod(std::fmod(time - first.time, loopLength) + loopLength, loopLength);
  if (time <= first.time) return first.value;
  if (time >= last.time) {
    // Past the last key a loop eases back into the first, due one length after it.
    const float gap = first.time + loopLength - last.time;
    if (!loops || gap <= 0.0f) return last.value;
    return blend(last.value, first.value, (time - last.time) / gap);
  }
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Key<T>& key) { return t < key.time; });
  const Key<T>& before = *(after - 1);
  return blend(before.value, after->value, (time - before.time) / (after->time - before.time));
}

}  // namespace dogsim
