/*
 * Recolours the object's own mesh renderer once at start, varying hue and brightness only; without
 * a renderer nothing happens.
 */
#include "world/color_random.h"

#include "platform/engine/color_hsv.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace dogsim {

void ColorRandom::Start() {
  if (auto* renderer = getComponent<MeshRenderer>()) {
    renderer->material.color = randomColorHsv(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
  }
}

}  // namespace dogsim
