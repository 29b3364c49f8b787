/*
 * Picks sounds for a knocked item from its body's speed and the tag of what it touches. Entering a
 * contact plays one-shots; staying in one starts or ends the looped roll, with isRolling recording
 * which of the two happened last.
 */
#include "world/scene_hit_item.h"

#include "core/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "world/contact_tag.h"

namespace dogsim {

void SceneHitItem::Start() {
  if (!rigid) rigid = getComponent<Rigidbody>();
}

void SceneHitItem::OnCollisionEnter(const Collision& collision) {
  const Collider* other = collision.collider.get();
  if (other == nullptr || Speed() <= kMovingSpeed) return;
  if (ContactHasTag(*other, GameTags::Floor)) {
    PlayOnce(dropClip);
    PlayOnce(rollClip);
  } else if (ContactHasTag(*other, GameTags::Player)) {
    PlayOnce(hitClip);
  }
}

void SceneHitItem::OnCollisionStay(const Collision& collision) {
  const Collider* other = collision.collider.get();
  if (!rollClip || other == nullptr) return;
  const float speed = Speed();
  // Both comparisons are strict, so a speed of exactly 1 neither starts nor ends the roll. Ending
  // it needs no floor tag, only a lasting contact with something.
  if (isRolling && speed < kMovingSpeed) {
    LetRollRunOut();
  } else if (!isRolling && ContactHasTag(*other, GameTags::Floor) && speed > kMovingSpeed) {
    StartRolling();
  }
}

float SceneHitItem::Speed() const {
  const Rigidbody* body = rigid.get();
  return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

void SceneHitItem::PlayOnce(const std::shared_ptr<AudioClip>& clip) const {
  AudioSource* source = audioSource.get();
  if (source != nullptr && clip) source->playOneShot(clip);
}

void SceneHitItem::StartRolling() {
  isRolling = true;
  AudioSource* source = audioSource.get();
  if (source == nullptr) return;
  source->clip = rollClip;
  source->loop = true;
  source->play();
}

void SceneHitItem::LetRollRunOut() {
  isRolling = false;
  // Clearing the loop instead of stopping the source lets the current pass of the clip play to its
  // end.
  if (AudioSource* source = audioSource.get()) source->loop = false;
}

}  // namespace dogsim
