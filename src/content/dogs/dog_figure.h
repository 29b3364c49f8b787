#pragma once

#include <array>
#include <vector>

#include "content/dogs/dog_look.h"

namespace dogsim {

class GameObject;
class MeshRenderer;
class Transform;

/// A dog built from shapes hung on joints (see dog_joints.h), facing +Z
/// with its paws on the ground at its parent's origin.
struct DogFigure {
  /// "Figure", the root of the shapes.
  GameObject* root = nullptr;
  /// The shapes in the coat colour, which a coat change recolours.
  std::vector<MeshRenderer*> coat;
  /// The paw objects at the lower ends of the legs, front left first.
  std::array<GameObject*, 4> paws{};
  /// Height of the back, for colliders and cameras.
  float height = 0.0f;
};

/// Builds the figure under `parent`.
DogFigure buildDogFigure(Transform& parent, const DogLook& look);

/// Heights the clips need to fold a figure: the body's rest height above
/// the ground and the legs' length.
float dogBodyHeight(const DogLook& look);
float dogLegLength(const DogLook& look);

}  // namespace dogsim
