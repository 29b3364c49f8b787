#pragma once

#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class GameObject;

/// Keeps the red dots of a screen's entry buttons up to date: each dot is
/// shown while its question answers yes, asked after `firstDelay` seconds
/// and then every five seconds.
class RedDotRefresher : public Behaviour {
 public:
  static constexpr float kInterval = 5.0f;

  struct Dot {
    Ref<GameObject> dot;
    std::function<bool()> waiting;
  };
  std::vector<Dot> dots;
  float firstDelay = 0.0f;

  void Start() override;
  void RefreshAll();

 private:
  Routine RefreshEveryInterval();
};

}  // namespace dogsim
