#pragma once

namespace dogsim {

class Resources;

/// Registers the dogs: sounds, effects, portraits, the home roster's
/// display models ("GameScene/" + name, in roster order), the outdoor dogs
/// ("OutDoor/Animal" + index) and the companion ("OutDoor/Partner").
void registerDogContent(Resources& resources);

}  // namespace dogsim
