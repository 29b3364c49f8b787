#include "content/dogs/dog_gameplay.h"

#include "content/dogs/dog_roster.h"
#include "platform/engine/game_object.h"

namespace dogsim {

void attachDogGameplay(GameObject& /*dog*/, const RosterDog& /*entry*/) {}

}  // namespace dogsim
