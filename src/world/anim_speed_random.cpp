/*
 * Picks one speed between the limits at start and gives it to an animator in the children, if any.
 */
#include "world/anim_speed_random.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace dogsim {

void AnimSpeedRandom::Start() {
  speed = Random::range(minSpeed, maxSpeed);
  if (auto* animator = getComponentInChildren<Animator>()) animator->setSpeed(speed);
}

}  // namespace dogsim
