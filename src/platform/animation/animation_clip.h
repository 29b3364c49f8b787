#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/joint_curve.h"

namespace dogsim {

/// What happens when a clip played by an Animation reaches its end.
enum class WrapMode {
  /// Stops and goes back to the start (the state is no longer playing).
  Once,
  Loop,
  /// Plays forwards and backwards in turn, without end.
  PingPong,
  /// Holds the last pose and counts as playing until stopped.
  ClampForever,
};

/// A named clip of `length` seconds: for the clip-playing Animation, and as
/// the motion of an animator state, whose pose component reads its joint
/// curves to pose a figure.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  WrapMode wrapMode = WrapMode::Once;
  /// One curve per joint the clip moves.
  std::vector<JointCurve> curves{};

  bool loops() const { return wrapMode == WrapMode::Loop; }
  /// The curve of `joint`, added empty when the clip has none yet.
  JointCurve& curveFor(std::string_view joint);
  /// The curve of `joint`, or null.
  const JointCurve* findCurve(std::string_view joint) const;
};

}  // namespace dogsim
