#pragma once

namespace dogsim {

class Resources;

/// The wild animals of the outdoor maps ("World/Animals/Deer", "Boar",
/// "Fox"), their spawners ("World/Spawners/...") and the "CoinBurst" of a kill.
void registerAnimalsContent(Resources& resources);

}  // namespace dogsim
