#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/engine/log.h"
#include "platform/engine/run_statics.h"

namespace dogsim {
namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames defaultNames() {
  LayerNames names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

LayerNames g_names = defaultNames();
const RunStaticsRegistrar g_reset{[] { g_names = defaultNames(); }, RunStatics::Stage::EngineDefaults};

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (g_names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::layerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return g_names[static_cast<std::size_t>(layer)];
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = nameToLayer(name);
    if (layer < 0) {
      Log::warning("Layer '" + std::string(name) + "' is not defined; left out of the mask.");
      continue;
    }
    mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::setLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::error("Layer index " + std::to_string(layer) + " is out of range 0..31; name '" + name +
               "' ignored.");
    return;
  }
  g_names[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace dogsim
