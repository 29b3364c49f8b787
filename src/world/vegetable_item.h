#pragma once

#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class AudioClip;
class SledControl;
struct Template;

/// A basket of one vegetable at the stand: clicked while the dog pulls a
/// sled, the HUD offers it for `prices` coins; bought, it rides on the sled
/// and the dog gains `score` experience.
class VegetableItem : public Behaviour {
 public:
  std::string vegName;
  int prices = 3;
  int score = 5;
  /// The vegetable as it sits on the sled.
  const Template* vegObj = nullptr;
  Ref<SledControl> sled;
  std::shared_ptr<AudioClip> dropClip;

  void Update() override;
  /// A press on the basket's collider is a click on the basket.
  void OnMouseDown() override;

  void VegetableBasketClicked();
  /// Completes a purchase the HUD has paid for.
  void Bug();
  /// The dog still pulls the sled the offer was made for.
  bool HasMountedSled() const;
};

}  // namespace dogsim
