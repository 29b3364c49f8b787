/*
 * Collects the bone once. The flag gates every later call, and hiding switches off the mesh and
 * collider instead of destroying the object, so the object outlives the pickup.
 */
#include "world/scene_bone_item.h"

#include "core/game_events.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "world/quest_message.h"

namespace dogsim {

void SceneBoneItem::OpenBox() {
  if (collected_) return;
  // Set before the message and the event go out, so a listener that calls back in finds the bone
  // already taken.
  collected_ = true;
  AudioSource* source = audioSource.get();
  if (source != nullptr && rewardClip) source->playOneShot(rewardClip);
  Disappear();
  if (GameObject* pick = pickParticle.get()) pick->setActive(true);
  if (GameObject* idle = IdleParticle.get()) idle->setActive(false);
  SendQuestMessage(gameObject(), 0);
  GameEvents::OnBoneCollected.raise();
}

void SceneBoneItem::Disappear() {
  if (auto* mesh = getComponent<MeshRenderer>()) mesh->setEnabled(false);
  if (auto* collider = getComponent<Collider>()) collider->setEnabled(false);
}

}  // namespace dogsim
