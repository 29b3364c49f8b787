#include "platform/animation/animator_pose.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace dogsim {

void AnimatorPose::apply(const Animator& animator) {
  const AnimatorStateInfo current = animator.currentStateInfo(layerIndex);
  const AnimatorStateInfo next = animator.nextStateInfo(layerIndex);
  // Both motions bind their joints before either is read, so the lists match.
  const std::vector<int>* currentJoints = bind(current);
  const std::vector<int>* nextJoints = bind(next);
  sample(current, currentJoints, currentTurns_, currentShifts_);
  sample(next, nextJoints, nextTurns_, nextShifts_);
  const float weight =
      animator.isInTransition(layerIndex) ? animator.transitionInfo(layerIndex).normalizedTime : 0.0f;
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    Transform* joint = joints_[i].transform.get();
    if (joint == nullptr) continue;
    const Quaternion turn = Quaternion::slerp(currentTurns_[i], nextTurns_[i], weight);
    const Vector3 shift = Vector3::lerp(currentShifts_[i], nextShifts_[i], weight);
    joint->setLocalPositionAndRotation(joints_[i].restPosition + shift, joints_[i].restRotation * turn);
  }
}

const std::vector<int>* AnimatorPose::bind(const AnimatorStateInfo& state) {
  if (state.state == nullptr || !state.state->motion()) return nullptr;
  return &jointsOf(state.state->motion());
}

void AnimatorPose::sample(const AnimatorStateInfo& state, const std::vector<int>* curveJoints,
                          std::vector<Quaternion>& turns, std::vector<Vector3>& shifts) const {
  turns.assign(joints_.size(), Quaternion::identity());
  shifts.assign(joints_.size(), Vector3::zero());
  if (curveJoints == nullptr) return;
  const AnimationClip& clip = *state.state->motion();
  const float time = state.poseTime() * clip.length;
  const float loopLength = state.loop ? clip.length : 0.0f;
  for (std::size_t c = 0; c < clip.curves.size(); ++c) {
    const int joint = (*curveJoints)[c];
    if (joint < 0) continue;
    const JointCurve& curve = clip.curves[c];
    turns[static_cast<std::size_t>(joint)] = curve.rotationAt(time, loopLength);
    shifts[static_cast<std::size_t>(joint)] = curve.positionAt(time, loopLength);
  }
}

const std::vector<int>& AnimatorPose::jointsOf(const std::shared_ptr<const AnimationClip>& clip) {
  CurveJoints& entry = curveJoints_[clip.get()];
  // A clip freed and another made at its address must not reuse the old binding.
  if (entry.clip.lock() != clip || entry.joints.size() != clip->curves.size()) {
    entry.clip = clip;
    entry.joints.clear();
    for (const JointCurve& curve : clip->curves) entry.joints.push_back(bindJoint(curve.joint()));
  }
  return entry.joints;
}

int AnimatorPose::bindJoint(const std::string& name) {
  auto known = std::find_if(joints_.begin(), joints_.end(), [&](const Joint& j) { return j.name == name; });
  if (known != joints_.end()) return known->transform ? static_cast<int>(known - joints_.begin()) : -1;
  Transform* found = transform().findDeep(name);
  if (found == nullptr) {
    Log::warning("AnimatorPose on '" + gameObject().name() + "': no joint '" + name + "' to pose");
    joints_.push_back({name, {}, Vector3::zero(), Quaternion::identity()});
    return -1;
  }
  joints_.push_back({name, Ref<Transform>(found), found->localPosition(), found->localRotation()});
  return static_cast<int>(joints_.size()) - 1;
}

}  // namespace dogsim
