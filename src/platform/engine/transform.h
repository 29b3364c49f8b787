#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace dogsim {

enum class Space { World, Self };

/// Placement of an object (local position, rotation and scale relative to
/// its parent) and its place in the hierarchy. Every object has one.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion r);
  /// Both at once (posed joints).
  void setLocalPositionAndRotation(Vector3 p, Quaternion r);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion r);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  /// Product of the scales up the hierarchy (exact without skew).
  Vector3 lossyScale() const;
  void setPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 direction) { setRotation(Quaternion::lookRotation(direction)); }

  const Matrix4x4& localToWorldMatrix() const;
  /// Moves on each time this transform's world matrix is rebuilt, so what is
  /// derived from the matrix can tell it still holds (read after the matrix).
  std::uint64_t worldVersion() const { return worldVersion_; }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 transformPoint(Vector3 local) const { return localToWorldMatrix().multiplyPoint(local); }
  Vector3 inverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().multiplyPoint(world); }
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

  void translate(Vector3 offset, Space space = Space::Self);
  void rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  Transform* parent() const;
  Transform& root();
  /// Moves this object under `parent` (null: a root of its scene). With
  /// worldPositionStays the world placement is kept, else the local one.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* getChild(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform& ancestor) const;
  /// A direct child by exact name, or a path of names "A/B/C"; inactive
  /// children count. Null when absent.
  Transform* find(std::string_view nameOrPath) const;
  /// Depth-first, pre-order search of the descendants (children in order,
  /// exact name, inactive ones too); this object itself is not a match.
  Transform* findDeep(std::string_view name) const;

  /// Set when this transform or an ancestor moved; whoever watches clears it.
  bool hasChanged() const;
  void clearHasChanged();
  /// Moves on whenever any transform is re-parented or re-scaled, so what
  /// depends on the hierarchy's shape knows when to look again.
  static std::uint64_t layoutVersion() { return layoutVersion_; }
  /// Moves on whenever any transform is re-parented.
  static std::uint64_t parentingVersion() { return parentingVersion_; }
  /// Moves on whenever any transform moves (or its parent does), so what
  /// copies placements can tell that none has changed since it last looked.
  static std::uint64_t moveVersion() { return moveVersion_; }

  bool canBeDisabled() const override { return false; }

 private:
  void markMoved();
  static std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& object);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // A move only flags its own transform; a read rebuilds the matrix when the
  // flag is up or the parent's matrix is not the one it was built on. So a
  // moving figure costs nothing below it until something looks.
  mutable Matrix4x4 world_;
  mutable std::uint64_t worldVersion_ = 0;
  mutable std::uint64_t builtOnParentVersion_ = 0;
  mutable bool worldDirty_ = true;
  mutable std::uint64_t changeClearedAt_ = 0;
  /// Matrices built by every transform so far: each build's version is unique.
  static inline std::uint64_t matricesBuilt_ = 0;
  static inline std::uint64_t layoutVersion_ = 0;
  static inline std::uint64_t parentingVersion_ = 0;
  static inline std::uint64_t moveVersion_ = 0;
};

}  // namespace dogsim
