#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace dogsim {
namespace {

// An asynchronous load climbs this much a frame until it is ready at 0.9.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kAsyncReadyProgress = 0.9f;

}  // namespace

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void SceneManager::registerScene(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> names;
  names.reserve(builders_.size());
  for (const auto& entry : builders_) names.push_back(entry.first);
  return names;
}

void SceneManager::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  pendingLoad_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  if (!hasScene(name)) {
    Log::error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pendingAsync_.push_back({std::string(name), op});
  return op;
}

void SceneManager::advance(Engine& engine) {
  std::string target;
  std::shared_ptr<AsyncOperation> finished;
  for (auto& pending : pendingAsync_) {
    AsyncOperation& op = *pending.operation;
    op.progress_ = std::min(kAsyncReadyProgress, op.progress_ + kAsyncProgressPerFrame);
    bool ready = op.progress_ >= kAsyncReadyProgress - 1e-6f;
    if (ready && op.allowSceneActivation && finished == nullptr) {
      finished = pending.operation;
      target = pending.name;
    }
  }
  if (finished != nullptr) {
    std::erase_if(pendingAsync_, [&](const PendingAsync& p) { return p.operation == finished; });
  } else {
    // A direct load asked for in the frame of an activation waits for the next frame.
    target = std::exchange(pendingLoad_, {});
  }
  if (target.empty()) return;
  switchTo(engine, target);
  if (finished != nullptr) {
    finished->progress_ = 1.0f;
    finished->done_ = true;
    finished->completed.raise();
  }
}

void SceneManager::switchTo(Engine& engine, const std::string& name) {
  // Loads refuse unknown names before they reach here.
  DOGSIM_ASSERT(hasScene(name), "switching to a scene that was never registered");
  const auto builder = builders_.find(name);
  if (builder == builders_.end()) {
    Log::error("Scene '" + name + "' is not registered; the current scene stays");
    return;
  }
  engine.forEachModule([&](EngineModule& m) { m.sceneUnloading(*active_); });
  for (GameObject* root : active_->rootObjects()) engine.destroyNow(*root);
  auto next = std::make_unique<Scene>(name);
  // Objects made while the old scene was torn down move on to the new one
  // rather than vanish with the old scene behind the engine's back.
  for (auto& leftover : active_->roots_) {
    leftover->setSceneRecursive(next.get());
    next->roots_.push_back(std::move(leftover));
  }
  active_ = std::move(next);
  engine.beginBuild();
  builder->second(*active_);
  engine.endBuild();
  engine.forEachModule([&](EngineModule& m) { m.sceneLoaded(*active_); });
  sceneLoaded.raise(*active_);
}

void SceneManager::LoadScene(std::string_view name) { Engine::current().scenes().loadScene(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::current().scenes().loadSceneAsync(name);
}

const std::string& SceneManager::activeSceneName() { return Engine::current().scenes().activeScene().name(); }

void SceneManager::forEachLoadedRoot(const std::function<void(GameObject&)>& visit) {
  SceneManager& sm = Engine::current().scenes();
  sm.active_->forEachRoot(visit);
  sm.kept_->forEachRoot(visit);
}

bool SceneManager::isLoaded(const Scene* scene) {
  const SceneManager& sm = Engine::current().scenes();
  return scene != nullptr && (scene == sm.active_.get() || scene == sm.kept_.get());
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  SceneManager& sm = Engine::current().scenes();
  GameObject& root = object.transform().root().gameObject();
  if (root.scene_ == sm.kept_.get()) return;
  auto& roots = root.scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  root.setSceneRecursive(sm.kept_.get());
  sm.kept_->roots_.push_back(std::move(owned));
}

}  // namespace dogsim
