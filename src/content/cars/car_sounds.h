#pragma once

#include <memory>
#include <vector>

namespace dogsim {

class AudioClip;
class Resources;

/// The cars' clips, made in code once a run and kept in the resources:
/// thuds of metal for a ram and a crash of metal and glass for a wrecking.
namespace car_sounds {

void registerCarSounds(Resources& resources);
std::vector<std::shared_ptr<AudioClip>> hitClips();
std::vector<std::shared_ptr<AudioClip>> breakClips();

}  // namespace car_sounds
}  // namespace dogsim
