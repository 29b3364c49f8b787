#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace dogsim {

class MeshRenderer;
struct Material;

/// The shapes of a dog's figure that wear its coat, taken together as one
/// skinned model would be: ChangeMaterials gives them the chosen dog's
/// coat, while eyes, nose and markings keep their own colours.
class CoatSkin : public Component {
 public:
  std::vector<Ref<MeshRenderer>> renderers;

  /// Every coat shape takes `coat`.
  void wear(const Material& coat) const;
};

}  // namespace dogsim
