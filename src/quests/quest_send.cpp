/*
 * Reports a quest objective once when an accepted collider enters the volume. An entry has to pass
 * the layer mask, then the contact filter, then the animal's state if one is set; only then is the
 * message sent, followed by the on-the-spot payment in the animal case.
 */
#include "quests/quest_send.h"

#include "core/game_layers.h"
#include "dog/player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/vector3.h"
#include "platform/physics/collider.h"
#include "platform/quest/message_sender.h"
#include "screens/explore_ui.h"
#include "world/contact_tag.h"
#include "world/scene_wild_animal_action.h"

namespace dogsim {

namespace {

constexpr float kCoinBurstRise = 0.3f;

}  // namespace

void QuestSend::OnTriggerEnter(Collider& other) {
  if (isSended || !tiggerLayer.contains(other.gameObject().layer())) return;
  // The entry is recorded before the animal's state is read, so a contact made while the animal is
  // not fleeing uses up that entry.
  if (entries_.enter(other) == nullptr) return;
  SceneWildAnimalAction* animal = wildAniaml.get();
  if (animal == nullptr) {
    SendOnce();
    return;
  }
  if (animal->m_state != SceneWildAnimalAction::State::Evade) return;
  SendOnce();
  PayOnTheSpot();
}

void QuestSend::OnTriggerExit(Collider& other) {
  // Runs before the tag check and even after the message was sent, so the contact record stays in
  // step with what has left.
  entries_.exit(other);
  if (!ContactHasTag(other, GameTags::Player)) return;
  if (ExploreUI* hud = ExploreUI::main.get()) hud->SetVegBuyButton(false, 0, nullptr);
}

void QuestSend::SendOnce() {
  MessageSender* sender = getComponent<MessageSender>();
  if (sender == nullptr) return;
  // Set only once a sender is found, so a volume without one stays unsent.
  isSended = true;
  sender->sendMessage(0);
}

void QuestSend::PayOnTheSpot() {
  Resources::Instantiate(Resources::Load("CoinBurst"),
                         transform().position() + Vector3::up() * kCoinBurstRise, Quaternion::identity());
  if (ExploreUI* hud = ExploreUI::main.get()) hud->AddCoins(value, "Gameplay", "Reward");
  if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(score));
}

}  // namespace dogsim
