#include "content/maps/template_placer.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"

namespace dogsim {

TemplatePlacer::TemplatePlacer(std::string sceneName, std::function<float(Vector2)> groundHeight)
    : sceneName_(std::move(sceneName)), groundHeight_(std::move(groundHeight)) {}

GameObject* TemplatePlacer::place(const Placement& placement) {
  const Template* source = Resources::Load(placement.templatePath);
  if (source == nullptr) {
    if (missing_.insert(placement.templatePath).second) {
      Log::warning("Scene '" + sceneName_ + "': no template '" + placement.templatePath +
                   "'; its places stay empty");
    }
    return nullptr;
  }
  const float base = placement.fromLevel ? 0.0f : groundHeight_(placement.position);
  const Vector3 position{placement.position.x, base + placement.lift, placement.position.y};
  GameObject* copy =
      Resources::Instantiate(source, position, Quaternion::euler(0.0f, placement.yawDegrees, 0.0f));
  if (copy != nullptr && placement.tune) placement.tune(*copy);
  return copy;
}

}  // namespace dogsim
