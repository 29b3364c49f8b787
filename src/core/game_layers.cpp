#include "core/game_layers.h"

#include <string>

#include "platform/engine/run_statics.h"
#include "platform/physics/layer_mask.h"

namespace dogsim {
namespace {

const RunStaticsRegistrar kNameLayers{GameLayers::NameAll};

}  // namespace

const std::array<GameLayers::Entry, 10> GameLayers::kGameLayers{{
    {Player, "Player"},
    {Firehydrant, "Firehydrant"},
    {Reward, "Reward"},
    {Lamp, "Lamp"},
    {Obstacle, "Obstacle"},
    {FracturedObject, "FracturedObject"},
    {Car, "Car"},
    {Boat, "Boat"},
    {Animal, "Animal"},
    {Enemy, "Enemy"},
}};

std::string_view GameLayers::NameOf(int layer) {
  if (layer == Default) return "Default";
  if (layer == Water) return "Water";
  for (const Entry& entry : kGameLayers) {
    if (entry.layer == layer) return entry.name;
  }
  return {};
}

void GameLayers::NameAll() {
  for (const Entry& entry : kGameLayers) LayerMask::setLayerName(entry.layer, std::string(entry.name));
}

}  // namespace dogsim
