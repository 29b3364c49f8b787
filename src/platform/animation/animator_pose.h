#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class Animator;
struct AnimationClip;
struct AnimatorStateInfo;
class Transform;

/// Poses a figure: after each step of the Animator on the same object it
/// reads the motions (keyframed clips) of the state that plays and of the
/// state being faded to, blends them by the fade's progress, and sets the
/// local placement of each joint the clips name. Joints are descendants
/// found by name. A clip's keys are turns and shifts away from a joint's
/// rest placement, the one it had when the pose first met it, so one clip
/// poses figures of every size; a joint that neither clip moves goes back
/// to rest, and so does every joint while the layer plays a state without
/// a motion. A disabled pose leaves the joints where they are.
class AnimatorPose final : public Component {
 public:
  /// The animator layer that poses the figure.
  int layerIndex = 0;

  /// Poses the joints from the animator's layer as it is now; the animator
  /// calls it after each of its steps.
  void apply(const Animator& animator);

 private:
  struct Joint {
    std::string name;
    Ref<Transform> transform;
    Vector3 restPosition;
    Quaternion restRotation;
  };
  /// Where a clip's curves go: the joint index of each curve, -1 for a
  /// curve whose joint the figure lacks.
  struct CurveJoints {
    std::weak_ptr<const AnimationClip> clip;
    std::vector<int> joints;
  };

  const std::vector<int>& jointsOf(const std::shared_ptr<const AnimationClip>& clip);
  int bindJoint(const std::string& name);
  /// The joints of the state's motion, bound on first sight; null without one.
  const std::vector<int>* bind(const AnimatorStateInfo& state);
  void sample(const AnimatorStateInfo& state, const std::vector<int>* curveJoints,
              std::vector<Quaternion>& turns, std::vector<Vector3>& shifts) const;

  std::vector<Joint> joints_;
  std::unordered_map<const AnimationClip*, CurveJoints> curveJoints_;
  std::vector<Quaternion> currentTurns_, nextTurns_;
  std::vector<Vector3> currentShifts_, nextShifts_;
};

}  // namespace dogsim
