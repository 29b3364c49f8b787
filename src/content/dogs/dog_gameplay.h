#pragma once

namespace dogsim {

class GameObject;
struct RosterDog;

/// The gameplay half of an outdoor dog template, attached after its body,
/// animation, looks and footsteps: the stats, the movement controller (a
/// small dog's `isSmall`), the bite trigger and the rest of what plays the
/// dog. Everything the template holds before this step is in
/// dog_templates.cpp.
void attachDogGameplay(GameObject& dog, const RosterDog& entry);

}  // namespace dogsim
