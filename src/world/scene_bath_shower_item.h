#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

class GameObject;

/// A shower that runs while the dog stands under it.
class SceneBathShowerItem : public Behaviour {
 public:
  Ref<GameObject> showerParticle;

  /// The dog coming in turns the water on and sends quest message 0, once
  /// per entry however many of its colliders come in; leaving turns it off.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  RootContacts dogs_;
};

}  // namespace dogsim
