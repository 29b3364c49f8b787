#pragma once

#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event_subscriptions.h"

namespace dogsim {

/// Tells the quest engine of world progress that is raised only as a game
/// event: an animal defeated ("Defeat", "Animal") and a car rammed ("Ram",
/// "Car"), so a map's quests can count them.
class QuestWorldRelay : public Behaviour {
 public:
  static constexpr std::string_view kDefeat = "Defeat";
  static constexpr std::string_view kAnimal = "Animal";
  static constexpr std::string_view kRam = "Ram";
  static constexpr std::string_view kCar = "Car";

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSubscriptions subscriptions_;
};

}  // namespace dogsim
