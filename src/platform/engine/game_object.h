#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace dogsim {

class Scene;
class Transform;

/// A named node of a scene: a transform, a list of components, children.
/// Objects are created through `create` (or from templates) and owned by the
/// scene graph; game code only ever borrows them or holds Refs.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  /// A new active object in the active scene, as a root or under `parent`.
  static GameObject* create(std::string name, Transform* parent = nullptr);
  /// The first object with this exact name that is active in the hierarchy,
  /// in any loaded scene (including objects kept across loads); or null.
  static GameObject* find(std::string_view name);
  /// Every active object with this tag.
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
  /// The first active, enabled component of type T in any loaded scene.
  template <typename T>
  static T* findObjectOfType();
  template <typename T>
  static std::vector<T*> findObjectsOfType();
  /// The same into `out`, whose storage a caller can keep across frames.
  template <typename T>
  static void findObjectsOfType(std::vector<T*>& out);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) {
    layer_ = layer;
    ++layersVersion_;
  }
  /// Moves on whenever any object's layer is set.
  static std::uint64_t layersVersion() { return layersVersion_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  /// Adds a component built from the arguments; the engine runs its Awake
  /// and OnEnable as the lifecycle says.
  template <typename T, typename... Args>
  T* addComponent(Args&&... args);
  template <typename T>
  T* getComponent() const;
  template <typename T>
  std::vector<T*> getComponents() const;
  /// On this object or a descendant (depth-first); inactive ones only when asked.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  /// The same, added to `out`, whose storage a caller can keep across frames.
  template <typename T>
  void appendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    collectInChildren(out, includeInactive, false);
  }
  /// On this object or an ancestor.
  template <typename T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Moves on whenever a component is added to any object, so what caches a
  /// fact about an object's components knows when to look again.
  static std::uint64_t componentsVersion() { return componentsVersion_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  GameObject(std::string name, Scene* scene);

  Component* attach(std::unique_ptr<Component> component);
  void setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->setSceneRecursive(scene);
  }
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  /// Works out activeInHierarchy again after an activation or re-parenting
  /// here, and below for as far as it changes.
  void refreshActivity();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Kept up to date by every activation and re-parenting: renderers and
  // colliders ask for it many times a frame.
  bool activeInHierarchy_ = true;
  Scene* scene_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t componentsVersion_ = 1;
  static inline std::uint64_t layersVersion_ = 0;
};

template <typename T, typename... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->collectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (auto* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
template <typename T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::getComponentInParent() const {
  return gameObject_->getComponentInParent<T>();
}

}  // namespace dogsim

#include "platform/engine/scene_manager.h"

namespace dogsim {

template <typename T>
T* GameObject::findObjectOfType() {
  std::vector<T*> all = findObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

template <typename T>
std::vector<T*> GameObject::findObjectsOfType() {
  std::vector<T*> out;
  findObjectsOfType(out);
  return out;
}

template <typename T>
void GameObject::findObjectsOfType(std::vector<T*>& out) {
  out.clear();
  SceneManager::forEachLoadedRoot([&](GameObject& root) { root.appendComponentsInChildren<T>(out, false); });
  std::erase_if(out, [](const T* c) { return !c->isActiveAndEnabled(); });
}

}  // namespace dogsim
