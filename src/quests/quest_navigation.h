#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace dogsim {

class NavigationMarker;
class Transform;

/// Points the map's navigation marker at the place of the player's current
/// quest, when that quest has one, and hides it otherwise.
class QuestNavigation : public Behaviour {
 public:
  struct QuestPlace {
    std::string questId;
    Ref<Transform> place;
  };

  Ref<NavigationMarker> marker;
  std::vector<QuestPlace> places;

  void Update() override;

 private:
  /// The place of the first active journal quest that has one; null when none.
  Transform* CurrentPlace() const;

  std::uint64_t seenRevision_ = 0;
};

}  // namespace dogsim
