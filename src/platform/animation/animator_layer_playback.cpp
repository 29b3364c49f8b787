#include "platform/animation/animator_layer_playback.h"

#include <cmath>

#include "platform/animation/animator.h"
#include "platform/engine/log.h"

namespace dogsim {

AnimatorLayerPlayback::AnimatorLayerPlayback(Animator& animator, int layerIndex,
                                             const AnimatorStateMachine& root)
    : animator_(&animator), layerIndex_(layerIndex), root_(&root) {}

void AnimatorLayerPlayback::step(float deltaSeconds) {
  if (playRequest_) {
    applyPlayRequest();
  } else if (!started_) {
    start();
  }
  if (current_.state == nullptr) return;
  advance(current_, deltaSeconds);
  if (inTransition_) {
    advance(next_, deltaSeconds);
    progressFade(deltaSeconds);
  } else {
    tryTransitions();
  }
  notify(current_, Notice::Update);
  if (inTransition_) notify(next_, Notice::Update);
}

void AnimatorLayerPlayback::requestPlay(const AnimatorState& state, float normalizedTime, float fadeSeconds) {
  playRequest_ = PlayRequest{&state, normalizedTime, fadeSeconds};
}

void AnimatorLayerPlayback::reset() {
  started_ = false;
  current_ = {};
  next_ = {};
  inTransition_ = false;
  playRequest_.reset();
}

AnimatorTransitionInfo AnimatorLayerPlayback::transitionInfo() const {
  if (!inTransition_) return {};
  float progress = fadeDuration_ > 0.0f ? fadeElapsed_ / fadeDuration_ : 1.0f;
  return {std::min(1.0f, progress), fadeDuration_, transitionFromAnyState_};
}

Vector3 AnimatorLayerPlayback::rootVelocity() const {
  if (current_.state == nullptr) return Vector3::zero();
  Vector3 now = current_.state->rootVelocity() * stateSpeed(*current_.state);
  if (!inTransition_) return now;
  float w = transitionInfo().normalizedTime;
  return Vector3::lerp(now, next_.state->rootVelocity() * stateSpeed(*next_.state), w);
}

float AnimatorLayerPlayback::rootAngularSpeed() const {
  if (current_.state == nullptr) return 0.0f;
  float now = current_.state->rootAngularSpeed() * stateSpeed(*current_.state);
  if (!inTransition_) return now;
  float w = transitionInfo().normalizedTime;
  return now + (next_.state->rootAngularSpeed() * stateSpeed(*next_.state) - now) * w;
}

float AnimatorLayerPlayback::stateSpeed(const AnimatorState& state) const {
  if (!state.speedParameterActive()) return state.speed();
  return state.speed() * animator_->speedMultiplier(state);
}

void AnimatorLayerPlayback::start() {
  started_ = true;
  const AnimatorState* first = enterMachine(*root_);
  if (first == nullptr) {
    Log::warning("Animator on '" + animator_->gameObject().name() + "': layer " +
                 std::to_string(layerIndex_) + " has no state to play");
    return;
  }
  jumpTo(*first, 0.0f);
}

void AnimatorLayerPlayback::applyPlayRequest() {
  PlayRequest request = *playRequest_;
  playRequest_.reset();
  started_ = true;
  if (request.fadeSeconds > 0.0f && current_.state != nullptr) {
    if (inTransition_) finishTransition();
    beginTransition(*request.state, request.fadeSeconds, request.normalizedTime, false);
    return;
  }
  if (inTransition_) notify(next_, Notice::Exit);
  inTransition_ = false;
  if (current_.state != nullptr) notify(current_, Notice::Exit);
  jumpTo(*request.state, request.normalizedTime);
}

void AnimatorLayerPlayback::jumpTo(const AnimatorState& state, float normalizedTime) {
  current_ = {&state, normalizedTime, normalizedTime};
  notify(current_, Notice::Enter);
}

void AnimatorLayerPlayback::advance(Playing& playing, float deltaSeconds) const {
  playing.previousNormalizedTime = playing.normalizedTime;
  playing.normalizedTime += deltaSeconds * stateSpeed(*playing.state) / playing.state->length();
}

void AnimatorLayerPlayback::progressFade(float deltaSeconds) {
  fadeElapsed_ += std::fabs(deltaSeconds);
  if (fadeElapsed_ >= fadeDuration_) finishTransition();
}

void AnimatorLayerPlayback::tryTransitions() {
  if (tryAnyStateTransitions(current_.state->stateMachine())) return;
  tryList(current_.state->transitions(), false);
}

bool AnimatorLayerPlayback::tryAnyStateTransitions(const AnimatorStateMachine& machine) {
  if (machine.parent() != nullptr && tryAnyStateTransitions(*machine.parent())) return true;
  return tryList(machine.anyStateTransitions(), true);
}

bool AnimatorLayerPlayback::tryList(const std::deque<AnimatorStateTransition>& list, bool anyState) {
  for (const AnimatorStateTransition& t : list) {
    if (!passes(t)) continue;
    if (anyState && !t.canTransitionToSelf && t.destinationState == current_.state) continue;
    animator_->consumeTriggers(t);
    const AnimatorState* destination = resolve(t, current_.state->stateMachine());
    if (destination == nullptr) continue;
    if (anyState && !t.canTransitionToSelf && destination == current_.state) continue;
    float seconds = t.hasFixedDuration ? t.duration : t.duration * current_.state->length();
    beginTransition(*destination, seconds, t.offset, anyState);
    return true;
  }
  return false;
}

bool AnimatorLayerPlayback::passes(const AnimatorStateTransition& t) const {
  if (!t.hasExitTime && t.conditions.empty()) return false;
  if (t.hasExitTime && !exitTimeReached(t)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    if (!animator_->conditionHolds(c)) return false;
  }
  return true;
}

bool AnimatorLayerPlayback::exitTimeReached(const AnimatorStateTransition& t) const {
  float now = current_.normalizedTime;
  if (!current_.state->loop() || t.exitTime >= 1.0f) return now >= t.exitTime;
  float before = current_.previousNormalizedTime;
  return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

const AnimatorState* AnimatorLayerPlayback::resolve(const AnimatorStateTransition& t,
                                                    const AnimatorStateMachine& from) {
  if (t.destinationState != nullptr) return t.destinationState;
  if (t.destinationStateMachine != nullptr) return enterMachine(*t.destinationStateMachine);
  if (t.isExit) return leaveMachine(from);
  return nullptr;
}

const AnimatorState* AnimatorLayerPlayback::enterMachine(const AnimatorStateMachine& machine) {
  for (const auto& b : animator_->machineBehaviours(machine)) {
    b->OnStateMachineEnter(*animator_, machine.fullPathHash());
  }
  if (const AnimatorState* chosen = resolveFirstPassing(machine.entryTransitions(), machine)) return chosen;
  return machine.defaultState();
}

const AnimatorState* AnimatorLayerPlayback::leaveMachine(const AnimatorStateMachine& machine) {
  for (const auto& b : animator_->machineBehaviours(machine)) {
    b->OnStateMachineExit(*animator_, machine.fullPathHash());
  }
  if (const AnimatorState* chosen = resolveFirstPassing(machine.exitTransitions(), machine)) return chosen;
  return enterMachine(machine.parent() != nullptr ? *machine.parent() : machine);
}

const AnimatorState* AnimatorLayerPlayback::resolveFirstPassing(
    const std::deque<AnimatorStateTransition>& list, const AnimatorStateMachine& from) {
  for (const AnimatorStateTransition& t : list) {
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) holds = holds && animator_->conditionHolds(c);
    if (!holds) continue;
    animator_->consumeTriggers(t);
    if (const AnimatorState* s = resolve(t, from)) return s;
  }
  return nullptr;
}

void AnimatorLayerPlayback::beginTransition(const AnimatorState& destination, float durationSeconds,
                                            float offset, bool anyState) {
  next_ = {&destination, offset, offset};
  inTransition_ = true;
  transitionFromAnyState_ = anyState;
  fadeDuration_ = std::max(0.0f, durationSeconds);
  fadeElapsed_ = 0.0f;
  notify(next_, Notice::Enter);
  if (fadeDuration_ <= 0.0f) finishTransition();
}

void AnimatorLayerPlayback::finishTransition() {
  Playing leaving = current_;
  current_ = next_;
  next_ = {};
  inTransition_ = false;
  notify(leaving, Notice::Exit);
}

void AnimatorLayerPlayback::notify(const Playing& playing, Notice notice) {
  AnimatorStateInfo stateInfo = info(playing);
  notifyMachines(playing.state->stateMachine(), stateInfo, notice);
  for (const auto& b : animator_->stateBehaviours(*playing.state)) {
    send(*b, notice, stateInfo);
  }
}

void AnimatorLayerPlayback::notifyMachines(const AnimatorStateMachine& machine,
                                           const AnimatorStateInfo& stateInfo, Notice notice) {
  if (machine.parent() != nullptr) notifyMachines(*machine.parent(), stateInfo, notice);
  for (const auto& b : animator_->machineBehaviours(machine)) {
    send(*b, notice, stateInfo);
  }
}

void AnimatorLayerPlayback::send(StateMachineBehaviour& behaviour, Notice notice,
                                 const AnimatorStateInfo& stateInfo) {
  switch (notice) {
    case Notice::Enter:
      behaviour.OnStateEnter(*animator_, stateInfo, layerIndex_);
      break;
    case Notice::Update:
      behaviour.OnStateUpdate(*animator_, stateInfo, layerIndex_);
      break;
    case Notice::Exit:
      behaviour.OnStateExit(*animator_, stateInfo, layerIndex_);
      break;
  }
}

AnimatorStateInfo AnimatorLayerPlayback::info(const Playing& playing) const {
  AnimatorStateInfo out;
  const AnimatorState* s = playing.state;
  if (s == nullptr) return out;
  out.state = s;
  out.shortNameHash = s->nameHash();
  out.fullPathHash = s->fullPathHash();
  out.tagHash = s->tagHash();
  out.normalizedTime = playing.normalizedTime;
  out.length = s->length();
  out.speed = stateSpeed(*s) * animator_->speed();
  out.loop = s->loop();
  return out;
}

}  // namespace dogsim
