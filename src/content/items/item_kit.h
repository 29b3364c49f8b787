#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector3.h"
#include "platform/render/procedural_mesh.h"

namespace dogsim {

class GameObject;
class Mesh;
class ParticleSystem;
class Transform;

/// Builders shared by the scene items' templates: shapes merged into one
/// mesh, and the items' sprays, glows and bursts.
namespace item_kit {

using MeshPart = ProceduralMesh::Part;

/// The parts as one mesh, so that one renderer shows or hides all of them.
std::shared_ptr<Mesh> merged(const std::vector<MeshPart>& parts, const std::string& name);

/// Draws `mesh` in `color` on the object itself.
void drawOn(GameObject& object, std::shared_ptr<Mesh> mesh, Color color);

/// A water jet: a looping spray along the object's +Z, with a water sound.
ParticleSystem& waterSpray(GameObject& object, float speed, float spread);
/// Slow sparkles rising around an item that waits to be taken.
ParticleSystem& idleSparkles(GameObject& object, Color color, float radius);
/// One burst of sparkles, played whenever the object is shown.
ParticleSystem& sparkleBurst(GameObject& object, Color color, int count);

/// A child object at a local position, hidden or shown.
GameObject* child(const std::string& name, GameObject& parent, Vector3 localPosition, bool active = true);

}  // namespace item_kit
}  // namespace dogsim
