/*
 * Runs the shower water by the dog's contacts: an accepted entry turns it on and sends quest
 * message 0, and an accepted exit only turns it off.
 */
#include "world/scene_bath_shower_item.h"

#include "core/game_layers.h"
#include "platform/engine/game_object.h"
#include "world/contact_tag.h"
#include "world/quest_message.h"

namespace dogsim {

void SceneBathShowerItem::OnTriggerEnter(Collider& other) {
  // The tag is tested first here and on exit, so dogs_ is told only of Player colliders in both
  // directions.
  if (!ContactHasTag(other, GameTags::Player) || dogs_.enter(other) == nullptr) return;
  if (GameObject* water = showerParticle.get()) water->setActive(true);
  SendQuestMessage(gameObject(), 0);
}

void SceneBathShowerItem::OnTriggerExit(Collider& other) {
  if (!ContactHasTag(other, GameTags::Player) || dogs_.exit(other) == nullptr) return;
  if (GameObject* water = showerParticle.get()) water->setActive(false);
}

}  // namespace dogsim
