/*
 * Writes the clicked basket's name to the log and changes no state.
 */
#include "world/veg_shop_control.h"

#include <string>

#include "platform/engine/log.h"

namespace dogsim {

void VegShopControl::VegetableBasketClicked(std::string_view name) {
  Log::info("[VegShopControl] basket clicked: " + std::string(name));
}

}  // namespace dogsim
