#pragma once

namespace dogsim {

class Collider;
class Component;

/// What the map's zones, toys and props share: how they know the dog and
/// how they tell the quest engine.
namespace zone_kit {

/// The dog's body is the collider tagged "Player"; its bite and paw
/// triggers are not, so the dog enters a volume once.
bool IsDog(const Collider& other);

/// Sends the item's quest message `index` when the item carries a message
/// sender; an item without one sends nothing.
void SendMessage(const Component& item, int index);

}  // namespace zone_kit
}  // namespace dogsim
