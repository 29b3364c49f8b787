#pragma once

namespace dogsim {

class Resources;

/// "World/Props/Fan": a standing fan whose blades spin.
void registerPropTemplates(Resources& resources);

}  // namespace dogsim
