#include "platform/animation/animator.h"

#include "platform/animation/animation_module.h"
#include "platform/animation/animator_move_handler.h"
#include "platform/animation/animator_pose.h"
#include "platform/camera/renderer_group.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace dogsim {

namespace {

const char* kindName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<AnimatorController> controller) : controller_(std::move(controller)) {
  bind();
}

Animator::~Animator() { unwatchCullingGroup(); }

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
  if (stepping_) {
    pendingController_ = std::move(controller);
    controllerChangePending_ = true;
    return;
  }
  unbind();
  controller_ = std::move(controller);
  bind();
}

void Animator::applyPendingController() {
  if (!controllerChangePending_) return;
  controllerChangePending_ = false;
  setController(std::move(pendingController_));
}

void Animator::bind() {
  if (!controller_) return;
  controller_->logProblemsOnce();
  resetParameters();
  for (int i = 0; i < controller_->stateCount(); ++i) {
    stateBehaviours_.push_back(controller_->state(i).behaviours().instantiate());
  }
  for (int i = 0; i < controller_->stateMachineCount(); ++i) {
    machineBehaviours_.push_back(controller_->stateMachine(i).behaviours().instantiate());
  }
  for (int i = 0; i < controller_->layerCount(); ++i) {
    const AnimatorControllerLayer& layer = controller_->layer(i);
    layers_.emplace_back(*this, i, *layer.stateMachine);
    layers_.back().weight = layer.defaultWeight;
  }
}

void Animator::unbind() {
  layers_.clear();
  stateBehaviours_.clear();
  machineBehaviours_.clear();
  values_.clear();
  warnedParameters_.clear();
}

void Animator::resetParameters() {
  values_.clear();
  for (const AnimatorControllerParameter& p : controller_->parameters()) {
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

void Animator::OnEnable() {
  if (listed_) return;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->module<AnimationModule>().add(*this);
    listed_ = true;
  }
}

void Animator::OnDisable() {
  unwatchCullingGroup();
  if (keepAnimatorStateOnDisable || !controller_) return;
  for (AnimatorLayerPlayback& layer : layers_) layer.reset();
  resetParameters();
}

void Animator::frameStep() {
  update(updateMode == AnimatorUpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime());
}

void Animator::update(float deltaSeconds) {
  applyPendingController();
  if (layers_.empty()) return;
  float scaled = deltaSeconds * speed_;
  stepping_ = true;
  for (AnimatorLayerPlayback& layer : layers_) layer.step(scaled);
  stepping_ = false;
  applyRootMotionStep(scaled);
  if (!poseCulled()) applyPose();
}

void Animator::applyRootMotionStep(float deltaSeconds) {
  const AnimatorLayerPlayback& base = layers_.front();
  Transform& t = transform();
  deltaPosition_ = t.rotation() * (base.rootVelocity() * deltaSeconds);
  deltaRotation_ = Quaternion::angleAxis(base.rootAngularSpeed() * deltaSeconds, Vector3::up());
  if (callMoveHandlers() || !applyRootMotion) return;
  t.setPositionAndRotation(t.position() + deltaPosition_, t.rotation() * deltaRotation_);
}

bool Animator::callMoveHandlers() {
  if (handlersKnownAt_ != GameObject::componentsVersion()) {
    moveHandlers_.clear();
    for (const auto& c : gameObject().components()) {
      auto* handler = dynamic_cast<AnimatorMoveHandler*>(c.get());
      if (handler != nullptr && c->alive()) moveHandlers_.push_back({Ref<Component>(c.get()), handler});
    }
    handlersKnownAt_ = GameObject::componentsVersion();
  }
  bool handled = false;
  for (std::size_t i = 0; i < moveHandlers_.size(); ++i) {
    const Component* c = moveHandlers_[i].component.get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    moveHandlers_[i].handler->OnAnimatorMove();
    handled = true;
  }
  return handled;
}

AnimatorPose* Animator::pose() const {
  if (poseKnownAt_ != GameObject::componentsVersion()) {
    pose_ = getComponent<AnimatorPose>();
    poseKnownAt_ = GameObject::componentsVersion();
  }
  AnimatorPose* found = pose_.get();
  return found != nullptr && found->enabled() ? found : nullptr;
}

void Animator::applyPose() {
  if (AnimatorPose* p = pose(); p != nullptr && !layers_.empty()) p->apply(*this);
}

bool Animator::poseCulled() {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate) return false;
  if (cullingGroupKnownAt_ != GameObject::componentsVersion()) watchCullingGroup();
  const RendererGroup* group = cullingGroup_.get();
  return group != nullptr && group->isActiveAndEnabled() && !group->isSeen();
}

void Animator::watchCullingGroup() {
  RendererGroup* found = getComponent<RendererGroup>();
  if (found != cullingGroup_.get() || cullingWatch_ == 0) {
    unwatchCullingGroup();
    cullingGroup_ = found;
    // The pose catches up the moment the group is seen again.
    if (found != nullptr) cullingWatch_ = found->cameIntoView.add([this] { applyPose(); });
  }
  cullingGroupKnownAt_ = GameObject::componentsVersion();
}

void Animator::unwatchCullingGroup() {
  if (RendererGroup* group = cullingGroup_.get(); group != nullptr && cullingWatch_ != 0) {
    group->cameIntoView.remove(cullingWatch_);
  }
  cullingWatch_ = 0;
  cullingGroup_.reset();
  cullingGroupKnownAt_ = 0;
}

int Animator::parameterFor(int id, std::string_view name,
                           std::initializer_list<AnimatorControllerParameterType> kinds) const {
  int index = controller_ ? controller_->parameterIndex(id) : -1;
  std::string shown = name.empty() ? "#" + std::to_string(id) : std::string(name);
  if (index < 0) {
    if (warnedParameters_.insert(id).second) {
      Log::warning("Animator on '" + gameObject().name() + "': parameter '" + shown + "' does not exist");
    }
    return -1;
  }
  AnimatorControllerParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
  for (AnimatorControllerParameterType k : kinds) {
    if (k == type) return index;
  }
  if (warnedParameters_.insert(id).second) {
    Log::warning("Animator on '" + gameObject().name() + "': parameter '" + shown + "' is a " +
                 kindName(type) + ", not a " + kindName(*kinds.begin()));
  }
  return -1;
}

void Animator::setFloat(int id, float value, std::string_view name) {
  int i = parameterFor(id, name, {AnimatorControllerParameterType::Float});
  if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

void Animator::setInteger(int id, int value, std::string_view name) {
  int i = parameterFor(id, name, {AnimatorControllerParameterType::Int});
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

void Animator::setBool(int id, bool value, std::string_view name) {
  int i = parameterFor(id, name, {AnimatorControllerParameterType::Bool});
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

void Animator::setTriggerValue(int id, bool value, std::string_view name) {
  int i = parameterFor(id, name, {AnimatorControllerParameterType::Trigger});
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

float Animator::getFloat(std::string_view name) const {
  int i = parameterFor(stringToHash(name), name, {AnimatorControllerParameterType::Float});
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::getInteger(std::string_view name) const {
  int i = parameterFor(stringToHash(name), name, {AnimatorControllerParameterType::Int});
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::getBool(std::string_view name) const {
  int i = parameterFor(stringToHash(name), name,
                       {AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger});
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(stringToHash(name)) >= 0;
}

AnimatorStateInfo Animator::currentStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return layers_[static_cast<std::size_t>(layerIndex)].currentInfo();
}

AnimatorStateInfo Animator::nextStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return layers_[static_cast<std::size_t>(layerIndex)].nextInfo();
}

bool Animator::isInTransition(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return false;
  return layers_[static_cast<std::size_t>(layerIndex)].inTransition();
}

AnimatorTransitionInfo Animator::transitionInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return layers_[static_cast<std::size_t>(layerIndex)].transitionInfo();
}

float Animator::layerWeight(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
  return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

void Animator::setLayerWeight(int layerIndex, float weight) {
  if (layerIndex < 0 || layerIndex >= layerCount()) {
    Log::warning("Animator on '" + gameObject().name() + "': no layer " + std::to_string(layerIndex));
    return;
  }
  layers_[static_cast<std::size_t>(layerIndex)].weight = weight;
}

void Animator::play(std::string_view stateName, int layerIndex, float normalizedTime) {
  crossFade(stateName, 0.0f, layerIndex, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float fadeSeconds, int layerIndex,
                         float normalizedTime) {
  const AnimatorState* state = findPlayable(stateName, layerIndex);
  if (state == nullptr) {
    Log::warning("Animator on '" + gameObject().name() + "': no state '" + std::string(stateName) +
                 "' to play");
    return;
  }
  layers_[static_cast<std::size_t>(layerIndex)].requestPlay(*state, normalizedTime, fadeSeconds);
}

const AnimatorState* Animator::findPlayable(std::string_view stateName, int& layerIndex) const {
  if (!controller_) return nullptr;
  for (int i = 0; i < controller_->layerCount() && i < layerCount(); ++i) {
    if (layerIndex >= 0 && i != layerIndex) continue;
    if (const AnimatorState* s = controller_->layer(i).stateMachine->findState(stateName)) {
      layerIndex = i;
      return s;
    }
  }
  return nullptr;
}

bool Animator::conditionHolds(const AnimatorCondition& condition) const {
  int index = controller_->parameterIndex(condition.parameterHash);
  if (index < 0) return false;
  const Value& v = values_[static_cast<std::size_t>(index)];
  float th = condition.threshold;
  switch (controller_->parameters()[static_cast<std::size_t>(index)].type) {
    case AnimatorControllerParameterType::Float:
      return (condition.mode == AnimatorConditionMode::Greater && v.f > th) ||
             (condition.mode == AnimatorConditionMode::Less && v.f < th);
    case AnimatorControllerParameterType::Int: {
      float i = static_cast<float>(v.i);
      switch (condition.mode) {
        case AnimatorConditionMode::Greater:
          return i > th;
        case AnimatorConditionMode::Less:
          return i < th;
        case AnimatorConditionMode::Equals:
          return i == th;
        case AnimatorConditionMode::NotEqual:
          return i != th;
        default:
          return false;
      }
    }
    case AnimatorControllerParameterType::Bool:
    case AnimatorControllerParameterType::Trigger:
      return (condition.mode == AnimatorConditionMode::If && v.b) ||
             (condition.mode == AnimatorConditionMode::IfNot && !v.b);
  }
  return false;
}

float Animator::speedMultiplier(const AnimatorState& state) const {
  int i = parameterFor(state.speedParameterHash(), state.speedParameter(),
                       {AnimatorControllerParameterType::Float});
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 1.0f;
}

void Animator::consumeTriggers(const AnimatorStateTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions) {
    int index = controller_->parameterIndex(c.parameterHash);
    if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type ==
                          AnimatorControllerParameterType::Trigger) {
      values_[static_cast<std::size_t>(index)].b = false;
    }
  }
}

}  // namespace dogsim
