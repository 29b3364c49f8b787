#pragma once

namespace dogsim {

class Resources;

/// Paints each roster dog's face from its looks and registers it as the
/// sprite "OutDoor/Player" + index.
void registerDogPortraits(Resources& resources);

}  // namespace dogsim
