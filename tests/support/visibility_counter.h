#pragma once

#include "platform/engine/behaviour.h"

namespace dogsim::test {

/// Counts the notices a renderer's object gets as it comes into and out of view.
class VisibilityCounter : public Behaviour {
 public:
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

}  // namespace dogsim::test
