/*
 * Changes only the base door's defaults; with no tags left, OpensFor matches no contact.
 */
#include "world/open_door_inverse.h"

namespace dogsim {

OpenDoor_inverse::OpenDoor_inverse() {
  DoorOpenAngle = -90.0f;
  tagsToOpen.clear();
}

}  // namespace dogsim
