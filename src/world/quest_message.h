#pragma once

namespace dogsim {

class Component;

/// Sends quest message `index` of the component's object when the object
/// carries a message sender; an object without one sends nothing.
void SendQuestMessage(const Component& from, int index);

}  // namespace dogsim
