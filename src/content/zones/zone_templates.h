#pragma once

namespace dogsim {

class Resources;

/// "World/Zones/ThemeZone", the four indoor spots, the mailbox and the sprinklers.
void registerZoneTemplates(Resources& resources);
/// "World/Zones/Bomb" and its explosion.
void registerBombTemplate(Resources& resources);
/// "World/Zones/VegetableStand" and the vegetables it loads onto sleds.
void registerVegetableStandTemplate(Resources& resources);
/// "World/Toys/BallRing" (post, ring, judging volumes, court and ball) and "World/Toys/Frisbee".
void registerToyTemplates(Resources& resources);

}  // namespace dogsim
