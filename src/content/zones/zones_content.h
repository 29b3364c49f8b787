#pragma once

namespace dogsim {

class Resources;

/// The templates of the maps' toys, zones and props: "World/Zones/..." (theme
/// zone, indoor spots, mailbox, sprinklers, bomb, vegetable stand) and
/// "World/Toys/..." (basketball ring, frisbee).
void registerZonesContent(Resources& resources);

}  // namespace dogsim
