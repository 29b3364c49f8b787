#include "platform/animation/animator_state.h"

#include <algorithm>

#include "platform/animation/animator_hash.h"
#include "platform/animation/animator_state_machine.h"

namespace dogsim {

namespace {
constexpr float kShortestLength = 0.001f;
}

AnimatorState::AnimatorState(AnimatorStateMachine& machine, std::string name, int index)
    : machine_(&machine),
      index_(index),
      name_(std::move(name)),
      nameHash_(animatorStringToHash(name_)),
      fullPath_(machine.fullPath() + "." + name_),
      fullPathHash_(animatorStringToHash(fullPath_)),
      tagHash_(animatorStringToHash("")) {}

AnimatorState& AnimatorState::setTag(std::string tag) {
  tag_ = std::move(tag);
  tagHash_ = animatorStringToHash(tag_);
  return *this;
}

AnimatorState& AnimatorState::setLength(float seconds) {
  length_ = std::max(kShortestLength, seconds);
  return *this;
}

AnimatorState& AnimatorState::setLoop(bool loop) {
  loop_ = loop;
  return *this;
}

AnimatorState& AnimatorState::setSpeed(float speed) {
  speed_ = speed;
  return *this;
}

AnimatorState& AnimatorState::setSpeedParameter(std::string parameter) {
  speedParameter_ = std::move(parameter);
  speedParameterHash_ = animatorStringToHash(speedParameter_);
  return *this;
}

AnimatorState& AnimatorState::setMotion(std::shared_ptr<const AnimationClip> clip) {
  motion_ = std::move(clip);
  if (motion_) {
    setLength(motion_->length);
    setLoop(motion_->loops());
  }
  return *this;
}

AnimatorState& AnimatorState::setRootMotion(Vector3 velocity, float angularDegreesPerSecond) {
  rootVelocity_ = velocity;
  rootAngularSpeed_ = angularDegreesPerSecond;
  return *this;
}

AnimatorStateTransition& AnimatorState::addTransition(AnimatorState& destination) {
  AnimatorStateTransition& t = transitions_.emplace_back();
  t.destinationState = &destination;
  return t;
}

AnimatorStateTransition& AnimatorState::addTransition(AnimatorStateMachine& destination) {
  AnimatorStateTransition& t = transitions_.emplace_back();
  t.destinationStateMachine = &destination;
  return t;
}

AnimatorStateTransition& AnimatorState::addExitTransition() {
  AnimatorStateTransition& t = transitions_.emplace_back();
  t.isExit = true;
  return t;
}

}  // namespace dogsim
