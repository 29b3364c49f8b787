#pragma once

#include <deque>
#include <optional>

#include "platform/animation/animator_state.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/animator_state_machine.h"
#include "platform/animation/animator_transition_info.h"

namespace dogsim {

class Animator;

/// The running state machine of one animator layer: the state that plays,
/// the cross-fade under way, and the choice of transitions on each step.
class AnimatorLayerPlayback {
 public:
  AnimatorLayerPlayback(Animator& animator, int layerIndex, const AnimatorStateMachine& root);

  /// One step of `deltaSeconds` (already scaled by the animator's speed):
  /// times advance, a fade progresses or a transition is chosen, and the
  /// behaviours of the playing states hear their update.
  void step(float deltaSeconds);
  /// Jumps (fadeSeconds 0) or fades to `state` at the next step.
  void requestPlay(const AnimatorState& state, float normalizedTime, float fadeSeconds);
  /// Leaves the playing states without telling their behaviours (unbinding).
  void reset();

  AnimatorStateInfo currentInfo() const { return info(current_); }
  AnimatorStateInfo nextInfo() const { return inTransition_ ? info(next_) : AnimatorStateInfo{}; }
  bool inTransition() const { return inTransition_; }
  AnimatorTransitionInfo transitionInfo() const;
  /// Root motion per second of the playing states, blended by the fade.
  Vector3 rootVelocity() const;
  float rootAngularSpeed() const;

  float weight = 1.0f;

 private:
  struct Playing {
    const AnimatorState* state = nullptr;
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
  };
  struct PlayRequest {
    const AnimatorState* state;
    float normalizedTime;
    float fadeSeconds;
  };

  void start();
  void applyPlayRequest();
  /// The state's speed times its speed parameter, when it has one.
  float stateSpeed(const AnimatorState& state) const;
  void advance(Playing& playing, float deltaSeconds) const;
  void progressFade(float deltaSeconds);
  void tryTransitions();
  bool tryList(const std::deque<AnimatorStateTransition>& list, bool anyState);
  bool tryAnyStateTransitions(const AnimatorStateMachine& machine);
  bool passes(const AnimatorStateTransition& t) const;
  bool exitTimeReached(const AnimatorStateTransition& t) const;
  const AnimatorState* resolve(const AnimatorStateTransition& t, const AnimatorStateMachine& from);
  const AnimatorState* enterMachine(const AnimatorStateMachine& machine);
  const AnimatorState* leaveMachine(const AnimatorStateMachine& machine);
  const AnimatorState* resolveFirstPassing(const std::deque<AnimatorStateTransition>& list,
                                           const AnimatorStateMachine& from);
  void beginTransition(const AnimatorState& destination, float durationSeconds, float offset, bool anyState);
  void finishTransition();
  void jumpTo(const AnimatorState& state, float normalizedTime);

  enum class Notice { Enter, Update, Exit };
  void notify(const Playing& playing, Notice notice);
  void notifyMachines(const AnimatorStateMachine& machine, const AnimatorStateInfo& info, Notice notice);
  void send(StateMachineBehaviour& behaviour, Notice notice, const AnimatorStateInfo& stateInfo);
  AnimatorStateInfo info(const Playing& playing) const;

  Animator* animator_;
  int layerIndex_;
  const AnimatorStateMachine* root_;
  bool started_ = false;
  Playing current_;
  Playing next_;
  bool inTransition_ = false;
  bool transitionFromAnyState_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  std::optional<PlayRequest> playRequest_;
};

}  // namespace dogsim
