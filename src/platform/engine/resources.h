#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class GameObject;
class Transform;

/// A template: what a scene editor would save as a prefab, here a builder
/// that fills a fresh root object (its components, values and children).
struct Template {
  std::string path;
  /// The last part of the path: the name copies are named after.
  std::string name;
  std::function<void(GameObject&)> build;
};

/// Resources by path: templates, and assets of any type (sprites, textures,
/// clips). Paths are like "PetCare/PetCareHUD"; folders are path prefixes.
class Resources {
 public:
  void registerTemplate(std::string path, std::function<void(GameObject&)> build);
  const Template* findTemplate(std::string_view path) const;
  /// The templates directly in `folder`, in registration order.
  std::vector<const Template*> templatesIn(std::string_view folder) const;

  template <typename T>
  void add(std::string path, std::shared_ptr<T> asset) {
    assets_[Key{std::type_index(typeid(T)), std::move(path)}] = std::move(asset);
  }
  /// An asset made on its first look-up (a long clip decoded only when a
  /// screen plays it); a load that gives nothing is not tried again.
  template <typename T>
  void addLazy(std::string path, std::function<std::shared_ptr<T>()> load) {
    assets_[Key{std::type_index(typeid(T)), std::move(path)}] = std::make_shared<Lazy<T>>(std::move(load));
  }
  template <typename T>
  std::shared_ptr<T> find(std::string_view path) const {
    auto it = assets_.find(Key{std::type_index(typeid(T)), std::string(path)});
    if (it == assets_.end()) return nullptr;
    if (auto* lazy = std::any_cast<std::shared_ptr<Lazy<T>>>(&it->second)) return (*lazy)->get();
    return std::any_cast<std::shared_ptr<T>>(it->second);
  }

  /// Static access for game code, through the running engine.
  static const Template* Load(std::string_view path);
  static std::vector<const Template*> LoadAll(std::string_view folder);
  template <typename T>
  static std::shared_ptr<T> LoadAsset(std::string_view path);
  static bool Exists(std::string_view path);
  /// The running engine's resources.
  static Resources& current();

  /// A copy of the template: named "<name>(Clone)", built, then placed under
  /// `parent`. With worldPositionStays the template's placement is taken as
  /// a world placement; otherwise as the local placement under the parent.
  /// Awake and OnEnable run after the whole copy is built. Null template: null.
  static GameObject* Instantiate(const Template* source, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  /// A copy placed at a world position and rotation.
  static GameObject* Instantiate(const Template* source, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);

 private:
  template <typename T>
  class Lazy {
   public:
    explicit Lazy(std::function<std::shared_ptr<T>()> load) : load_(std::move(load)) {}
    std::shared_ptr<T> get() {
      if (load_) {
        asset_ = load_();
        load_ = nullptr;
      }
      return asset_;
    }

   private:
    std::function<std::shared_ptr<T>()> load_;
    std::shared_ptr<T> asset_;
  };

  struct Key {
    std::type_index type;
    std::string path;
    bool operator<(const Key& o) const { return type != o.type ? type < o.type : path < o.path; }
  };
  std::vector<std::unique_ptr<Template>> templates_;
  std::map<Key, std::any> assets_;
};

template <typename T>
std::shared_ptr<T> Resources::LoadAsset(std::string_view path) {
  return current().find<T>(path);
}

}  // namespace dogsim
