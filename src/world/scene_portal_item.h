#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/physics/root_contacts.h"

namespace dogsim {

class ParticleSystem;

/// A portal that takes the dog from its map to "Scene6", remembering the
/// map so that a door there can lead back.
class ScenePortalItem : public Behaviour {
 public:
  /// Played where the dog steps in; optional.
  Ref<ParticleSystem> particleObj;

  /// The dog stepping in plays the effect at the dog, records the map as
  /// the previous scene, saves the map's quests and switches to "Scene6" through "LoadScreen". The
  /// dog's several colliders count as one entry, and the portal switches once.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void PlayEffectAt(const GameObject& dog) const;

  RootContacts dogs_;
  bool switching_ = false;
};

}  // namespace dogsim
