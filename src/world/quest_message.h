#pragma once

namespace dogsim {

class Component;
class GameObject;

/// Sends quest message `index` through the object's message-sending
/// component; an object without one sends nothing.
void SendQuestMessage(const GameObject& object, int index);
/// The same for the object a component sits on.
void SendQuestMessage(const Component& from, int index);

}  // namespace dogsim
