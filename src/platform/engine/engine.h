#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine_module.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/vector2.h"
#include "platform/storage/key_value_store.h"

namespace dogsim {

class Behaviour;
class Component;
class GameObject;
class Object;

/// What a run is started with. Everything has a default fit for tests: a
/// memory store, a manual clock, seed 1.
struct EngineOptions {
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<Clock> clock;
  /// Headless runs simulate the wall clock: a manual clock that every frame
  /// moves forward by the frame's real step.
  bool clockFollowsFrames = false;
  std::uint32_t seed = 1;
  Vector2 screenSize{1920.0f, 1080.0f};
  /// The persistent data folder (files besides the store); empty: none.
  std::filesystem::path dataFolder;
  /// The product name; this build is the multi-dog edition.
  std::string productName = "Brindoc";
  std::string applicationId = "com.dogsim.game";
  /// Copy log lines to standard error.
  bool echoLog = true;
};

/// One run of the game: scenes, time, clock, store, resources, modules.
/// Exactly one engine is current at a time; game code reaches it through
/// the static facades (Time, Clock, PlayerPrefs, SceneManager, Resources).
/// A new engine resets every registered run static.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  /// One frame of `realDeltaSeconds` real time: modules' frame begin, starts,
  /// fixed steps, Update, routines, module updates, LateUpdate, destroys, the
  /// scene switch, render, end-of-frame routines (and their destroys).
  void step(float realDeltaSeconds);
  void runFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
  /// Frames of `realDeltaSeconds` until `seconds` of real time have passed.
  void runFor(float seconds, float realDeltaSeconds = 1.0f / 60.0f);

  /// Application notices, sent to every live component.
  void notifyPause(bool paused);
  void notifyFocus(bool focused);
  /// OnApplicationQuit to every live component, then the store is flushed.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  /// Asks the app loop to stop after this frame.
  void requestQuit() { quitRequested_ = true; }

  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return resources_; }
  TimeState& time() { return time_; }
  const Clock& clock() const { return *clock_; }
  /// The clock when it is a manual one (tests, headless), else null.
  ManualClock* manualClock() { return manualClock_; }
  KeyValueStore& store() { return *store_; }
  LogBuffer& log() { return log_; }
  const EngineOptions& options() const { return options_; }
  Vector2 screenSize() const { return options_.screenSize; }
  void setScreenSize(Vector2 size) { options_.screenSize = size; }
  RoutineScheduler& routines() { return routines_; }

  /// The module of type T, created on first use from `T(Engine&)`.
  template <typename T>
  T& module();
  /// The module of type T if one was created or installed, else null.
  template <typename T>
  T* findModule() const;
  /// Installs a module (a test double, a desktop service) under type T.
  template <typename T>
  T& installModule(std::unique_ptr<T> module);

  /// Builds many objects at once (a scene, a template copy): components
  /// added inside get Awake and OnEnable only when the outermost batch ends.
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  // Hooks for the scene graph; game code does not call these.
  void componentAttached(Component& component);
  void activationChanged(GameObject& root);
  void componentEnabledChanged(Component& component);
  void scheduleDestroy(Object& object, float delaySeconds);
  void destroyNow(Object& object);
  void forEachModule(const std::function<void(EngineModule&)>& call);

 private:
  struct DelayedDestroy {
    Ref<Object> target;
    double dueTime;
  };

  static bool isDying(const GameObject& object);
  void refresh(Component& component);
  void awake(Component& component);
  void runPendingStarts();
  void runFixedSteps();
  void forEachFrameBehaviour(void (Component::*call)());
  void runDestroys();
  void destroyGameObjectNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void tearDown(GameObject& object);
  void forEachLiveComponent(const std::function<void(Component&)>& visit);
  void addModule(std::type_index type, std::unique_ptr<EngineModule> module);
  void advanceClock(float realDeltaSeconds);
  void compactFrameSlots();

  friend class SceneManager;
  EngineOptions options_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  LogBuffer log_;
  TimeState time_;
  Resources resources_;
  RoutineScheduler routines_;
  struct ActivationLists {
    std::vector<GameObject*> objects;
    std::vector<Ref<Component>> components;
  };
  std::deque<ActivationLists> activationLists_;
  std::size_t activationDepth_ = 0;
  std::unique_ptr<SceneManager> scenes_;
  std::unordered_map<std::type_index, EngineModule*> modulesByType_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<Component*> frameSlots_;
  bool frameSlotsHaveGaps_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Object>> pendingDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int buildDepth_ = 0;
  int tearingDown_ = 0;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  Engine* previous_ = nullptr;
};

template <typename T>
T& Engine::module() {
  if (T* existing = findModule<T>()) return *existing;
  auto created = std::make_unique<T>(*this);
  T& ref = *created;
  addModule(std::type_index(typeid(T)), std::move(created));
  return ref;
}

template <typename T>
T* Engine::findModule() const {
  auto it = modulesByType_.find(std::type_index(typeid(T)));
  return it == modulesByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <typename T>
T& Engine::installModule(std::unique_ptr<T> module) {
  T& ref = *module;
  addModule(std::type_index(typeid(T)), std::move(module));
  return ref;
}

}  // namespace dogsim
