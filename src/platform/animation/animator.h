#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_layer_playback.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/animator_transition_info.h"
#include "platform/animation/behaviour_prototype_list.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/ref.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class AnimatorMoveHandler;
class AnimatorPose;
class RendererGroup;

/// Which time drives an animator: game time (stops while the time scale is
/// 0) or real time.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Whether an animator poses its figure while no camera sees it.
enum class AnimatorCullingMode {
  /// Posed after every step.
  AlwaysAnimate,
  /// The pose is left as it is while the object's RendererGroup is out of
  /// every camera's view, and caught up as the group comes into view, before
  /// its renderers are tested. States, parameters, behaviours and root
  /// motion go on as ever.
  CullUpdateTransforms,
};

/// Plays an AnimatorController on its object. The animation module steps
/// every enabled animator once a frame after Update (and its routines),
/// before LateUpdate, with the frame's game time times `speed`.
///
/// Parameters are written by name or by hash (`stringToHash`); a name the
/// controller lacks, or one of another kind, is logged once and ignored.
/// Triggers stay set until a transition consumes them or they are reset.
///
/// After each step the animator works out the root motion of the playing
/// states. When the object has an enabled AnimatorMoveHandler, that handler
/// is called instead of the animator moving the object; otherwise, with
/// `applyRootMotion`, the object is moved and turned by it.
///
/// After each step an enabled AnimatorPose on the same object poses the
/// figure from the motions of currentStateInfo / nextStateInfo and the
/// transition's weight (unless `cullingMode` leaves an unseen figure be).
class Animator : public Component {
 public:
  static int stringToHash(std::string_view name) { return animatorStringToHash(name); }

  Animator() = default;
  explicit Animator(std::shared_ptr<AnimatorController> controller);
  ~Animator() override;

  /// Takes effect at once, or at the next step while the animator is stepping.
  void setController(std::shared_ptr<AnimatorController> controller);
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

  void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value, name); }
  void setFloat(int id, float value) { setFloat(id, value, {}); }
  void setInteger(std::string_view name, int value) { setInteger(stringToHash(name), value, name); }
  void setInteger(int id, int value) { setInteger(id, value, {}); }
  void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value, name); }
  void setBool(int id, bool value) { setBool(id, value, {}); }
  void setTrigger(std::string_view name) { setTriggerValue(stringToHash(name), true, name); }
  void setTrigger(int id) { setTriggerValue(id, true, {}); }
  void resetTrigger(std::string_view name) { setTriggerValue(stringToHash(name), false, name); }
  void resetTrigger(int id) { setTriggerValue(id, false, {}); }
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  /// Bools and triggers.
  bool getBool(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  /// What the layer plays; an empty info (state null) for a missing layer.
  AnimatorStateInfo currentStateInfo(int layerIndex = 0) const;
  /// The state being faded to, or an empty info.
  AnimatorStateInfo nextStateInfo(int layerIndex = 0) const;
  bool isInTransition(int layerIndex = 0) const;
  AnimatorTransitionInfo transitionInfo(int layerIndex = 0) const;
  float layerWeight(int layerIndex) const;
  void setLayerWeight(int layerIndex, float weight);

  /// Starts a state (by short name or full path) at the next step, on the
  /// given layer or, with -1, on the first layer that has it.
  void play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0.0f);
  /// Fades to a state over `fadeSeconds` from the next step.
  void crossFade(std::string_view stateName, float fadeSeconds, int layerIndex = -1,
                 float normalizedTime = 0.0f);

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  bool applyRootMotion = false;
  /// When false (the default), disabling the animator forgets its states
  /// and parameters: it starts anew when enabled again.
  bool keepAnimatorStateOnDisable = false;

  /// Root motion of the last step, in world space.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }

  /// One step of `deltaSeconds` of the chosen time (before `speed`).
  void update(float deltaSeconds);
  /// The step the animation module runs once a frame.
  void frameStep();

  /// This animator's copies of the behaviours of its controller.
  template <typename T>
  T* getBehaviour() const;
  template <typename T>
  std::vector<T*> getBehaviours() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorLayerPlayback;
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  void bind();
  void unbind();
  void resetParameters();
  void warnAboutDeadTransitions() const;
  void applyPendingController();
  void applyRootMotionStep(float deltaSeconds);
  bool callMoveHandlers();
  /// The enabled AnimatorPose of the object, looked up again only when its components change.
  AnimatorPose* pose() const;
  void applyPose();
  /// True while the pose waits for the culling group to come into view.
  bool poseCulled();
  void watchCullingGroup();
  void unwatchCullingGroup();
  void setFloat(int id, float value, std::string_view name);
  void setInteger(int id, int value, std::string_view name);
  void setBool(int id, bool value, std::string_view name);
  void setTriggerValue(int id, bool value, std::string_view name);
  /// The parameter's index when it exists and is one of the kinds; else logs once.
  int parameterFor(int id, std::string_view name,
                   std::initializer_list<AnimatorControllerParameterType> kinds) const;
  const AnimatorState* findPlayable(std::string_view stateName, int& layerIndex) const;

  bool conditionHolds(const AnimatorCondition& condition) const;
  /// The value of the state's speed parameter; 1 (logged once) when the
  /// controller has no such float.
  float speedMultiplier(const AnimatorState& state) const;
  void consumeTriggers(const AnimatorStateTransition& transition);
  const BehaviourPrototypeList::Instances& stateBehaviours(const AnimatorState& state) const {
    return stateBehaviours_[static_cast<std::size_t>(state.index())];
  }
  const BehaviourPrototypeList::Instances& machineBehaviours(const AnimatorStateMachine& machine) const {
    return machineBehaviours_[static_cast<std::size_t>(machine.index())];
  }

  std::shared_ptr<AnimatorController> controller_;
  std::shared_ptr<AnimatorController> pendingController_;
  bool controllerChangePending_ = false;
  bool stepping_ = false;
  bool listed_ = false;
  float speed_ = 1.0f;
  std::vector<Value> values_;
  std::vector<AnimatorLayerPlayback> layers_;
  std::vector<BehaviourPrototypeList::Instances> stateBehaviours_;
  std::vector<BehaviourPrototypeList::Instances> machineBehaviours_;
  mutable std::unordered_set<int> warnedParameters_;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
  /// The object's move handlers, looked up again only when its components change.
  struct MoveHandler {
    Ref<Component> component;
    AnimatorMoveHandler* handler;
  };
  std::vector<MoveHandler> moveHandlers_;
  std::uint64_t handlersKnownAt_ = 0;
  mutable Ref<AnimatorPose> pose_;
  mutable std::uint64_t poseKnownAt_ = 0;
  Ref<RendererGroup> cullingGroup_;
  Event<>::Handle cullingWatch_ = 0;
  std::uint64_t cullingGroupKnownAt_ = 0;
  friend class AnimationModule;
};

template <typename T>
T* Animator::getBehaviour() const {
  std::vector<T*> all = getBehaviours<T>();
  return all.empty() ? nullptr : all.front();
}

template <typename T>
std::vector<T*> Animator::getBehaviours() const {
  std::vector<T*> out;
  auto collect = [&out](const std::vector<BehaviourPrototypeList::Instances>& lists) {
    for (const auto& list : lists) {
      for (const auto& b : list) {
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
      }
    }
  };
  collect(machineBehaviours_);
  collect(stateBehaviours_);
  return out;
}

}  // namespace dogsim
