#pragma once

namespace dogsim {

class Resources;

/// "World/Doors/SwingDoor", "World/Doors/ReturnDoor" (a swinging door that
/// leads back to the map the dog came from) and "World/Doors/ClickDoor".
void registerDoorTemplates(Resources& resources);

}  // namespace dogsim
