#pragma once

#include <memory>
#include <string>

namespace dogsim {

struct Sprite;

/// Pictures of the maps for the map-selection gallery, painted from simple
/// shapes in the maps' own colours.
namespace map_previews {

std::shared_ptr<Sprite> town(const std::string& path);
std::shared_ptr<Sprite> lakeside(const std::string& path);
std::shared_ptr<Sprite> snowValley(const std::string& path);

}  // namespace map_previews
}  // namespace dogsim
