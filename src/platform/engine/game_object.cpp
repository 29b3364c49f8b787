#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace dogsim {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
  Engine& engine = Engine::current();
  Scene* scene = parent != nullptr ? parent->gameObject().scene() : &engine.scenes().activeScene();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  if (parent != nullptr) {
    raw->parent_ = &parent->gameObject();
    raw->activeInHierarchy_ = raw->parent_->activeInHierarchy_;
    raw->parent_->children_.push_back(std::move(object));
  } else {
    scene->roots_.push_back(std::move(object));
  }
  engine.componentAttached(*raw->transform_);
  return raw;
}

GameObject* GameObject::find(std::string_view name) {
  GameObject* found = nullptr;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (found != nullptr || !o.activeSelf_ || !o.alive()) return;
    if (o.name_ == name) {
      found = &o;
      return;
    }
    for (const auto& child : o.children_) visit(*child);
  };
  SceneManager::forEachLoadedRoot(visit);
  return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    if (!o.activeSelf_ || !o.alive()) return;
    if (o.tag_ == tag) out.push_back(&o);
    for (const auto& child : o.children_) visit(*child);
  };
  SceneManager::forEachLoadedRoot(visit);
  return out;
}

void GameObject::refreshActivity() {
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (const auto& child : children_) child->refreshActivity();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity();
  Engine::current().activationChanged(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  ++componentsVersion_;
  Engine::current().componentAttached(*raw);
  return raw;
}

}  // namespace dogsim
