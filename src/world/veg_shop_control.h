#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class GameObject;

/// The vegetable stand: its baskets, each with a VegetableItem.
class VegShopControl : public Behaviour {
 public:
  std::vector<Ref<GameObject>> Vegetables;

  /// Notes which basket was clicked.
  void VegetableBasketClicked(std::string_view name);
};

}  // namespace dogsim
