/*
 * Sells a vegetable to a dog that is pulling a sled. A click stores the mounted sled and has the
 * HUD show the buy button, Update withdraws the offer once that sled is no longer pulled, and Bug
 * completes the purchase. The stored sled links these steps: the click has to set it before Bug
 * can find a place for the vegetable.
 */
#include "world/vegetable_item.h"

#include "dog/player.h"
#include "dog/player_move_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"
#include "world/quest_message.h"
#include "world/sled_control.h"

namespace dogsim {
namespace {

/// The sled the dog pulls now, or null.
SledControl* MountedSled() {
  Player* dog = Player::Instance.get();
  PlayerMoveController* move = dog != nullptr ? dog->playerMove.get() : nullptr;
  SledControl* pulled = move != nullptr ? move->sledControl.get() : nullptr;
  return pulled != nullptr && pulled->isEquip ? pulled : nullptr;
}

}  // namespace

void VegetableItem::Update() {
  // The offer goes as soon as the sled it was made for does.
  ExploreUI* hud = ExploreUI::main.get();
  // The check on hud->veg keeps this basket from taking down an offer that another basket has made
  // since.
  if (hud == nullptr || hud->veg.get() != this || !sled || HasMountedSled()) return;
  sled.reset();
  hud->SetVegBuyButton(false, 0, nullptr);
}

void VegetableItem::OnMouseDown() { VegetableBasketClicked(); }

void VegetableItem::VegetableBasketClicked() {
  sled = MountedSled();
  if (ExploreUI* hud = ExploreUI::main.get()) {
    if (sled) {
      hud->SetVegBuyButton(true, prices, this);
    } else {
      hud->ShowNoMountTips();
    }
  }
  Log::info("click vegetable name = " + vegName);
}

bool VegetableItem::HasMountedSled() const {
  const SledControl* pulled = sled.get();
  // Comparing with the sled pulled now means that changing to a different sled ends the offer too.
  return pulled != nullptr && pulled->isEquip && pulled == MountedSled();
}

void VegetableItem::Bug() {
  if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(score));
  if (ExploreUI* hud = ExploreUI::main.get()) hud->SetVegBuyButton(false, 0, nullptr);
  SledControl* pulled = sled.get();
  Transform* load = pulled != nullptr ? pulled->VegTrans.get() : nullptr;
  if (load != nullptr && vegObj != nullptr) {
    GameObject* onSled = Resources::Instantiate(vegObj, load);
    // Puts the copy exactly at VegTrans with its rotation, whatever position and rotation the
    // template has.
    onSled->transform().setLocalPosition(Vector3::zero());
    onSled->transform().setLocalRotation(Quaternion::identity());
  } else {
    Log::warning("[VegetableItem] " + vegName + " has no place on the sled");
  }
  if (AudioManager* sound = AudioManager::main.get()) sound->PlaySound(dropClip);
  SendQuestMessage(*this, 0);
}

}  // namespace dogsim
