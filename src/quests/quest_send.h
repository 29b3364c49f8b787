#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

class SceneWildAnimalAction;

/// A trigger volume that reports a quest objective (reaching a place, or
/// catching up with a fleeing animal) through the message-sending component
/// beside it, once; with an animal set it also pays a small reward on the spot.
class QuestSend : public Behaviour {
 public:
  /// When set, the volume only reports while this animal flees.
  Ref<SceneWildAnimalAction> wildAniaml;
  /// Layers whose colliders count as the player.
  LayerMask tiggerLayer;
  bool isSended = false;
  /// Coins and experience paid when an animal is set.
  int value = 1;
  int score = 10;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  /// Sends the first message when the component is there, and is then sent.
  void SendOnce();
  void PayOnTheSpot();

  // The dog's several colliders make one entry.
  RootContacts entries_;
};

}  // namespace dogsim
