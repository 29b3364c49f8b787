#pragma once

#include <cstdint>

#include "platform/engine/ref.h"
#include "platform/physics/root_contacts.h"
#include "world/scene_item_action.h"

namespace dogsim {

class GameObject;

/// An item the dog switches by running into it: each contact shows what
/// was hidden or hides what was shown.
class SceneTriggerItem : public SceneItemAction {
 public:
  Ref<GameObject> childObj;

  /// Plays the reward sound and toggles `childObj`. The dog calls it when a
  /// contact begins and again on every step the contact goes on; only the
  /// first call of a contact toggles, so the switch does not flicker.
  void OpenBox() override;
  void GetReward() override {}

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  bool AlreadyToggledInThisContact();
  void Toggle();

  /// The dog's colliders touching the item; other things leaning on it do not count.
  RootContacts touching_;
  bool toggledInContact_ = false;
  std::int64_t toggledFrame_ = -1;
};

}  // namespace dogsim
