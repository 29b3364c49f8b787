#pragma once

namespace dogsim {

class Component;
class Scene;

/// A part of the engine that takes part in the frame (physics, navigation,
/// animation, audio, input, rendering, services). Modules are created on
/// first use through Engine::module<T>() or installed by the app, and are
/// called in ascending `order()`, then creation order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual int order() const { return 0; }

  /// Before anything else of a frame (input, network results).
  virtual void frameBegin() {}
  /// After each round of FixedUpdate calls (the physics step).
  virtual void fixedStep(float /*step*/) {}
  /// After Update and routines, before LateUpdate (agents, animators).
  virtual void afterUpdate() {}
  /// After LateUpdate (cameras, audio).
  virtual void afterLateUpdate() {}
  /// A component was just attached to an object (copies of templates too),
  /// before its Awake.
  virtual void componentAdded(Component& /*component*/) {}
  /// After destroys and the scene switch: draw the frame.
  virtual void render() {}
  /// Before the active scene's objects are destroyed for a switch.
  virtual void sceneUnloading(Scene& /*scene*/) {}
  /// After a new scene was built and awoken, before sceneLoaded listeners.
  virtual void sceneLoaded(Scene& /*scene*/) {}
};

}  // namespace dogsim
