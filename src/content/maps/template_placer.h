#pragma once

#include <functional>
#include <set>
#include <string>

#include "content/maps/map_layout.h"

namespace dogsim {

class GameObject;

/// Drops templates on a scene's ground by path, as a scene editor places
/// prefabs. A template that is not registered is skipped, with one warning
/// per path for the map.
class TemplatePlacer {
 public:
  /// `groundHeight`: the height of the ground at a point of the scene.
  TemplatePlacer(std::string sceneName, std::function<float(Vector2)> groundHeight);

  /// The placed copy, tuned; null when the template is missing.
  GameObject* place(const Placement& placement);

 private:
  std::string sceneName_;
  std::function<float(Vector2)> groundHeight_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace dogsim
