#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"

namespace dogsim {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_) {
    if (r->alive()) out.push_back(r.get());
  }
  return out;
}

void Scene::forEachRoot(const std::function<void(GameObject&)>& visit) const {
  // Roots made by a visit are not visited; no list is copied for the walk.
  const std::size_t count = roots_.size();
  for (std::size_t i = 0; i < count && i < roots_.size(); ++i) {
    if (roots_[i]->alive()) visit(*roots_[i]);
  }
}

}  // namespace dogsim
