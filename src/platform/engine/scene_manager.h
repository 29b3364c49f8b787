#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/event.h"
#include "platform/engine/scene.h"

namespace dogsim {

class GameObject;

/// Scenes registered by name as builder functions, the active scene, and the
/// switch between scenes. A switch always happens at the end of a frame:
/// the old scene's objects are destroyed (except those kept across loads),
/// the builder fills the new scene, every new object gets Awake and
/// OnEnable, and then `sceneLoaded` is raised.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void registerScene(std::string name, Builder builder);
  bool hasScene(std::string_view name) const;
  /// Every registered scene's name, in alphabetical order.
  std::vector<std::string> sceneNames() const;

  /// Replaces the active scene at the end of this frame. An unknown name is
  /// logged and ignored.
  void loadScene(std::string_view name);
  /// Prepares the scene over the next frames; null (and a log line) for an unknown name.
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);

  Scene& activeScene() { return *active_; }
  /// The scene that holds the objects kept across loads.
  Scene& keptScene() { return *kept_; }
  /// Raised after a switch, with the new scene.
  Event<Scene&> sceneLoaded;

  /// Static access for game code, through the running engine.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static const std::string& activeSceneName();
  static void forEachLoadedRoot(const std::function<void(GameObject&)>& visit);
  /// True for the active scene and the one of objects kept across loads.
  static bool isLoaded(const Scene* scene);
  /// Keeps a root object (or the root of its hierarchy) alive across loads.
  static void DontDestroyOnLoad(GameObject& object);

 private:
  friend class Engine;
  struct PendingAsync {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
  };

  SceneManager();
  /// Called by the engine once a frame, after late updates and destroys.
  void advance(class Engine& engine);
  void switchTo(class Engine& engine, const std::string& name);

  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::string pendingLoad_;
  std::vector<PendingAsync> pendingAsync_;
};

}  // namespace dogsim
