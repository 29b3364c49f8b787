/*
 * Loads the template once and makes one companion per spot, as a child of that spot.
 */
#include "dog/load_partner.h"

#include "dog/out_door_load_dogs.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

namespace dogsim {

void LoadPartner::Start() {
  const Template* partner = Resources::Load("OutDoor/Partner");
  if (partner == nullptr) {
    Log::error("LoadPartner: no template 'OutDoor/Partner'");
    return;
  }
  // Both the map's own switch and the edition must agree before scaling; otherwise the template's
  // scale stays.
  const bool scaled = ScalePlayer && OutDoorLoadDogs::isEdition(OutDoorLoadDogs::kScaledEdition);
  for (const Ref<Transform>& spot : partnerTrans) {
    // An empty spot is passed over without stopping the rest.
    if (!spot) continue;
    GameObject* companion = Resources::Instantiate(partner, spot.get());
    companion->transform().setLocalPosition(Vector3::zero());
    if (scaled) companion->transform().setLocalScale(Vector3::one() * playerScale);
  }
}

}  // namespace dogsim
