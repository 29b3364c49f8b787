#pragma once

namespace dogsim {

class GameObject;

/// Sends quest message `index` through the object's message-sending
/// component; an object without one sends nothing.
void SendQuestMessage(const GameObject& object, int index);

}  // namespace dogsim
