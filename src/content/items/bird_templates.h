#pragma once

namespace dogsim {

class Resources;

/// "World/Birds/Bird" (one bird that flaps while it flies) and
/// "World/Birds/Flock": a flock of birds wheeling six metres over the
/// place it stands, taking off when the dog comes near.
void registerBirdTemplates(Resources& resources);

}  // namespace dogsim
