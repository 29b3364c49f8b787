#pragma once

#include <string_view>

namespace dogsim {

class Collider;

/// True when the collider's object or its root (the body it moves with)
/// carries the tag: every collider of the dog counts as the dog, though
/// only its root is tagged.
bool ContactHasTag(const Collider& collider, std::string_view tag);

}  // namespace dogsim
