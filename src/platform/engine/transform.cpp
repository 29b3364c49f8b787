#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace dogsim {
namespace {

using Siblings = std::vector<std::unique_ptr<GameObject>>;

}  // namespace

void Transform::markMoved() {
  ++moveVersion_;
  worldDirty_ = true;
}

bool Transform::hasChanged() const {
  localToWorldMatrix();
  return worldVersion_ != changeClearedAt_;
}

void Transform::clearHasChanged() {
  localToWorldMatrix();
  changeClearedAt_ = worldVersion_;
}

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  markMoved();
}

void Transform::setLocalRotation(Quaternion r) {
  localRotation_ = r.normalized();
  markMoved();
}

void Transform::setLocalPositionAndRotation(Vector3 p, Quaternion r) {
  localPosition_ = p;
  localRotation_ = r.normalized();
  markMoved();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  ++layoutVersion_;
  markMoved();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  const Transform* up = parent();
  const Matrix4x4* parentWorld = up != nullptr ? &up->localToWorldMatrix() : nullptr;
  const std::uint64_t parentVersion = up != nullptr ? up->worldVersion_ : 0;
  if (worldDirty_ || parentVersion != builtOnParentVersion_) {
    const Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    world_ = parentWorld != nullptr ? *parentWorld * local : local;
    builtOnParentVersion_ = parentVersion;
    worldDirty_ = false;
    worldVersion_ = ++matricesBuilt_;
  }
  return world_;
}

Vector3 Transform::position() const {
  // A root's placement is its local one; no matrix needs building for it.
  if (parent() == nullptr) return localPosition_;
  const Matrix4x4& m = localToWorldMatrix();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vector3 p) {
  Transform* parentTransform = parent();
  setLocalPosition(parentTransform != nullptr ? parentTransform->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p != nullptr ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion r) {
  Transform* p = parent();
  setLocalRotation(p != nullptr ? p->rotation().inverse() * r : r);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion r) {
  const Transform* up = parent();
  if (up == nullptr) {
    setLocalPositionAndRotation(p, r);
    return;
  }
  setLocalPositionAndRotation(up->inverseTransformPoint(p), up->rotation().inverse() * r);
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p != nullptr ? Vector3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::translate(Vector3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
  Quaternion delta = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 direction = target - position();
  if (direction.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p != nullptr ? &p->transform() : nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

Siblings& Transform::siblingsOf(GameObject& object) {
  return object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  if (newParent == parent()) return;
  if (newParent != nullptr && (newParent == this || newParent->isChildOf(*this))) {
    Log::error("Cannot make '" + self.name() + "' a child of its own descendant.");
    return;
  }
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = self.activeInHierarchy();
  ++layoutVersion_;
  ++parentingVersion_;

  Siblings& from = siblingsOf(self);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == &self; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  if (newParent != nullptr) {
    self.parent_ = &newParent->gameObject();
    self.setSceneRecursive(self.parent_->scene_);
    self.parent_->children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_->roots_.push_back(std::move(owned));
  }
  self.refreshActivity();
  if (worldPositionStays) {
    Transform* p = parent();
    Vector3 parentScale = p != nullptr ? p->lossyScale() : Vector3::one();
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
    markMoved();
    setRotation(worldRotation);
    setPosition(worldPosition);
  } else {
    markMoved();
  }
  if (wasActive != self.activeInHierarchy()) Engine::current().activationChanged(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::getChild(int index) const {
  const auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->transform();
}

int Transform::siblingIndex() const {
  GameObject& self = gameObject();
  Siblings& s = siblingsOf(self);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == &self) return static_cast<int>(i);
  }
  return 0;
}

void Transform::setSiblingIndex(int index) {
  GameObject& self = gameObject();
  Siblings& s = siblingsOf(self);
  int from = siblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> owned = std::move(s[static_cast<std::size_t>(from)]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(owned));
}

void Transform::setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingsOf(gameObject()).size()) - 1); }

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::find(std::string_view nameOrPath) const {
  const Transform* current = this;
  while (!nameOrPath.empty() && current != nullptr) {
    std::size_t slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject().children_) {
      if (child->alive() && child->name() == part) {
        next = &child->transform();
        break;
      }
    }
    current = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::findDeep(std::string_view name) const {
  for (const auto& child : gameObject().children_) {
    if (!child->alive()) continue;
    if (child->name() == name) return &child->transform();
    if (Transform* found = child->transform().findDeep(name)) return found;
  }
  return nullptr;
}

}  // namespace dogsim
