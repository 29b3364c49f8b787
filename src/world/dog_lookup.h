#pragma once

namespace dogsim {

class Collider;
class PlayerMoveController;

/// The movement controller of the dog a collider belongs to: only a
/// collider tagged "Player" counts, and the controller is looked for among
/// the children of that collider's root. Null for anything else.
PlayerMoveController* DogControllerOf(const Collider& other);

}  // namespace dogsim
