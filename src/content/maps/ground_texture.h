#pragma once

#include <memory>

namespace dogsim {

struct Texture2D;

/// A seamless tile of soft light and dark patches, near white, that the
/// ground's colour is multiplied by so that wide slopes do not read as one
/// flat colour.
std::shared_ptr<Texture2D> paintGroundTexture();

}  // namespace dogsim
