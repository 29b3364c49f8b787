#pragma once

namespace dogsim {

class Collider;
class Component;
class PlayerMoveController;

/// The movement controller of the dog a collider belongs to: only a
/// collider tagged "Player" counts, and the controller is looked for among
/// the children of that collider's root. Null for anything else.
PlayerMoveController* DogControllerOf(const Collider& other);

/// Sends quest message `index` of the component's object when the object
/// carries a message sender; an object without one sends nothing.
void SendQuestMessage(const Component& from, int index);

}  // namespace dogsim
