#include "world/scene_trigger_item.h"

#include "core/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "world/contact_tag.h"

namespace dogsim {

void SceneTriggerItem::OpenBox() {
  if (AlreadyToggledInThisContact()) return;
  toggledInContact_ = true;
  toggledFrame_ = Time::frameCount();
  AudioSource* source = audioSource.get();
  if (source != nullptr && rewardClip) source->playOneShot(rewardClip);
  Toggle();
}

bool SceneTriggerItem::AlreadyToggledInThisContact() {
  if (!toggledInContact_) return false;
  // The dog may hear of the contact before this item does, within the same
  // step; a call with nothing touching counts as new only in a later frame.
  return !touching_.empty() || toggledFrame_ == Time::frameCount();
}

void SceneTriggerItem::Toggle() {
  if (GameObject* child = childObj.get()) child->setActive(!child->activeSelf());
}

void SceneTriggerItem::OnCollisionEnter(const Collision& collision) {
  const Collider* other = collision.collider.get();
  if (other != nullptr && ContactHasTag(*other, GameTags::Player)) touching_.enter(*other);
}

void SceneTriggerItem::OnCollisionExit(const Collision& collision) {
  const Collider* other = collision.collider.get();
  if (other == nullptr || !ContactHasTag(*other, GameTags::Player)) return;
  if (touching_.exit(*other) != nullptr && touching_.empty()) toggledInContact_ = false;
}

}  // namespace dogsim
