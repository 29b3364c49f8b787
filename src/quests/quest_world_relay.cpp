/*
 * Forwards two game events to the quest message system while enabled. Disabling drops both
 * subscriptions, so enabling again does not count one event twice.
 */
#include "quests/quest_world_relay.h"

#include <string>

#include "core/game_events.h"
#include "platform/quest/message_system.h"

namespace dogsim {

namespace {

void Tell(std::string_view message, std::string_view parameter) {
  // With no current message system the event is dropped, not queued.
  if (MessageSystem* messages = MessageSystem::current()) {
    messages->send(std::string(message), std::string(parameter));
  }
}

}  // namespace

void QuestWorldRelay::OnEnable() {
  subscriptions_.add(GameEvents::OnAnimalKilled, [] { Tell(kDefeat, kAnimal); });
  subscriptions_.add(GameEvents::OnCarDestroyed, [] { Tell(kRam, kCar); });
}

void QuestWorldRelay::OnDisable() { subscriptions_.clear(); }

}  // namespace dogsim
