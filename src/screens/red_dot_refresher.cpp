/*
 * Polls every dot's question from one endless coroutine, started in Start, and sets the dot's
 * visibility from the answer.
 */
#include "screens/red_dot_refresher.h"

#include "platform/engine/game_object.h"

namespace dogsim {

void RedDotRefresher::Start() { startRoutine(RefreshEveryInterval()); }

Routine RedDotRefresher::RefreshEveryInterval() {
  if (firstDelay > 0.0f) co_await WaitForSeconds(firstDelay);
  for (;;) {
    RefreshAll();
    co_await WaitForSeconds(kInterval);
  }
}

void RedDotRefresher::RefreshAll() {
  for (const Dot& entry : dots) {
    // A dot without a question is hidden.
    if (GameObject* dot = entry.dot.get()) dot->setActive(entry.waiting && entry.waiting());
  }
}

}  // namespace dogsim
