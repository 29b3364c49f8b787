#include "platform/animation/animator_controller.h"

#include "platform/animation/animator_hash.h"
#include "platform/engine/log.h"

namespace dogsim {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorStateMachine& AnimatorController::addLayer(std::string name) {
  auto machine = std::make_unique<AnimatorStateMachine>(*this, nullptr, name);
  AnimatorStateMachine& ref = *machine;
  layers_.push_back({std::move(name), std::move(machine), layers_.empty() ? 1.0f : 0.0f});
  return ref;
}

int AnimatorController::layerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::addParameter(std::string name, AnimatorControllerParameterType type) {
  int hash = animatorStringToHash(name);
  if (parameterByHash_.contains(hash)) {
    Log::warning("Animator controller '" + name_ + "': parameter '" + name + "' is already defined");
    return;
  }
  parameterByHash_[hash] = static_cast<int>(parameters_.size());
  AnimatorControllerParameter p;
  p.name = std::move(name);
  p.nameHash = hash;
  p.type = type;
  parameters_.push_back(std::move(p));
}

void AnimatorController::addFloat(std::string name, float defaultValue) {
  addParameter(std::move(name), AnimatorControllerParameterType::Float);
  parameters_.back().defaultFloat = defaultValue;
}

void AnimatorController::addInt(std::string name, int defaultValue) {
  addParameter(std::move(name), AnimatorControllerParameterType::Int);
  parameters_.back().defaultInt = defaultValue;
}

void AnimatorController::addBool(std::string name, bool defaultValue) {
  addParameter(std::move(name), AnimatorControllerParameterType::Bool);
  parameters_.back().defaultBool = defaultValue;
}

void AnimatorController::addTrigger(std::string name) {
  addParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::parameterIndex(int nameHash) const {
  auto it = parameterByHash_.find(nameHash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

const AnimatorState* AnimatorController::findState(std::string_view nameOrPath) const {
  int hash = animatorStringToHash(nameOrPath);
  for (const AnimatorState* s : states_) {
    if (s->fullPathHash() == hash) return s;
  }
  for (const AnimatorState* s : states_) {
    if (s->nameHash() == hash) return s;
  }
  return nullptr;
}

void AnimatorController::logProblemsOnce() const {
  if (problemsLogged_) return;
  problemsLogged_ = true;
  for (const AnimatorState* s : states_) checkTransitions(s->transitions(), s->fullPath(), true);
  for (const AnimatorStateMachine* m : machines_) {
    checkTransitions(m->anyStateTransitions(), m->fullPath() + " (any state)", true);
    checkTransitions(m->entryTransitions(), m->fullPath() + " (entry)", false);
    checkTransitions(m->exitTransitions(), m->fullPath() + " (exit)", false);
  }
}

void AnimatorController::checkTransitions(const std::deque<AnimatorStateTransition>& list,
                                          const std::string& from, bool needsCondition) const {
  std::string prefix = "Animator controller '" + name_ + "': transition from '" + from + "'";
  for (const AnimatorStateTransition& t : list) {
    for (const AnimatorCondition& c : t.conditions) {
      if (parameterIndex(c.parameterHash) < 0) {
        Log::warning(prefix + " uses the missing parameter '" + c.parameter + "'");
      }
    }
    if (needsCondition && !t.hasExitTime && t.conditions.empty()) {
      Log::warning(prefix + " has no condition and no exit time, so it never fires");
    }
  }
}

int AnimatorController::registerState(AnimatorState& state) {
  states_.push_back(&state);
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::registerStateMachine(AnimatorStateMachine& machine) {
  machines_.push_back(&machine);
  return static_cast<int>(machines_.size()) - 1;
}

}  // namespace dogsim
