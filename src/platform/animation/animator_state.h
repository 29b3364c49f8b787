#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_state_transition.h"
#include "platform/animation/behaviour_prototype_list.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class AnimatorStateMachine;

/// One state of a controller: a clip of `length` seconds that plays once
/// or loops, its tag, its ways out and the behaviours attached to it.
/// Made by AnimatorStateMachine::addState; lives as long as its controller.
/// A state with a motion (a keyframed clip) takes the clip's length and
/// looping, and a pose component poses the figure from it.
///
/// Procedural root motion: while the state plays, the animated object is
/// asked to move by `rootVelocity` (in its own frame, units per second) and
/// to turn by `rootAngularSpeed` degrees per second about its up axis.
class AnimatorState {
 public:
  AnimatorState(AnimatorStateMachine& machine, std::string name, int index);
  AnimatorState(const AnimatorState&) = delete;
  AnimatorState& operator=(const AnimatorState&) = delete;

  const std::string& name() const { return name_; }
  int nameHash() const { return nameHash_; }
  /// "Layer.Machine.State": unique within the controller.
  const std::string& fullPath() const { return fullPath_; }
  int fullPathHash() const { return fullPathHash_; }
  const std::string& tag() const { return tag_; }
  int tagHash() const { return tagHash_; }
  AnimatorState& setTag(std::string tag);

  /// Clip length in seconds; at least a millisecond.
  float length() const { return length_; }
  AnimatorState& setLength(float seconds);
  bool loop() const { return loop_; }
  AnimatorState& setLoop(bool loop);
  float speed() const { return speed_; }
  AnimatorState& setSpeed(float speed);
  /// Multiplies the speed by a float parameter of the controller (a walk
  /// that follows the stick; a negative value plays backwards).
  AnimatorState& setSpeedParameter(std::string parameter);
  bool speedParameterActive() const { return !speedParameter_.empty(); }
  const std::string& speedParameter() const { return speedParameter_; }
  int speedParameterHash() const { return speedParameterHash_; }

  /// Sets the clip, its length and whether it loops; null clears it.
  AnimatorState& setMotion(std::shared_ptr<const AnimationClip> clip);
  const std::shared_ptr<const AnimationClip>& motion() const { return motion_; }

  Vector3 rootVelocity() const { return rootVelocity_; }
  float rootAngularSpeed() const { return rootAngularSpeed_; }
  AnimatorState& setRootMotion(Vector3 velocity, float angularDegreesPerSecond);

  /// Transitions are tried in the order they were added.
  AnimatorStateTransition& addTransition(AnimatorState& destination);
  AnimatorStateTransition& addTransition(AnimatorStateMachine& destination);
  AnimatorStateTransition& addExitTransition();
  const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }

  template <typename T, typename... Args>
  T& addBehaviour(Args&&... args) {
    return behaviours_.add<T>(std::forward<Args>(args)...);
  }
  const BehaviourPrototypeList& behaviours() const { return behaviours_; }

  AnimatorStateMachine& stateMachine() const { return *machine_; }
  /// Position among all states of the controller.
  int index() const { return index_; }

 private:
  AnimatorStateMachine* machine_;
  int index_;
  std::string name_;
  int nameHash_;
  std::string fullPath_;
  int fullPathHash_;
  std::string tag_;
  int tagHash_;
  float length_ = 1.0f;
  bool loop_ = true;
  float speed_ = 1.0f;
  std::string speedParameter_;
  int speedParameterHash_ = 0;
  std::shared_ptr<const AnimationClip> motion_;
  Vector3 rootVelocity_;
  float rootAngularSpeed_ = 0.0f;
  std::deque<AnimatorStateTransition> transitions_;
  BehaviourPrototypeList behaviours_;
};

}  // namespace dogsim
