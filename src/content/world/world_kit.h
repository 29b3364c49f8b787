#pragma once

#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"

namespace dogsim {

class GameObject;
class Mesh;
class Transform;

/// Small builders for scenery made of procedural shapes in flat colours.
namespace world_kit {

/// An object under `parent` (null: a scene root) drawing `mesh` in `color`.
GameObject* shape(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color,
                  Vector3 localPosition, Quaternion localRotation = Quaternion::identity());

/// The main camera at `position`, looking at `target`, in the sky colour.
GameObject* mainCamera(Vector3 position, Vector3 target);
/// The sun: warm white, high in the sky, with soft shadows.
GameObject* sun();
/// A flat square of grass centred on the origin.
GameObject* grass(float size);
/// A volume of water on the layer "Water" that the dog swims in, drawn
/// blue-green and see-through, centred on `centre`.
GameObject* water(const std::string& name, Vector3 centre, Vector3 size);
/// A round tree: a trunk and two crowns.
GameObject* tree(const std::string& name, Vector3 position, float height);

}  // namespace world_kit
}  // namespace dogsim
