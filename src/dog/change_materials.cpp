/*
 * Awake notes the stored dog and whether it is on trial; Start dresses the figure, begins
 * listening for dog changes and only then ends the trial. That order matters, because ending the
 * trial rewrites the stored dog.
 */
#include "dog/change_materials.h"

#include "core/player_prefs_key.h"
#include "dog/coat_skin.h"
#include "dog/out_door_load_dogs.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/storage/player_prefs.h"

namespace dogsim {

void ChangeMaterials::Awake() {
  outingDog_ = PlayerPrefs::getInt("CurrentDog", 0);
  trialOuting_ = PlayerPrefsKey::IsCharacterInTrial(outingDog_);
}

void ChangeMaterials::Start() {
  ChangePlayer(outingDog_);
  // The listener holds a Ref and checks it on each call, so it does nothing once the component is
  // gone.
  Ref<ChangeMaterials> self(this);
  listener_ = PlayerPrefsKey::onPlayerChangeDelegate.add([self](int id) {
    if (ChangeMaterials* changer = self.get()) changer->onPlayerChange(id);
  });
  OutDoorLoadDogs::EndTrialOfCurrentDog();
}

void ChangeMaterials::OnDestroy() {
  if (listener_ != 0) PlayerPrefsKey::onPlayerChangeDelegate.remove(listener_);
}

void ChangeMaterials::onPlayerChange(int id) {
  // The stored dog a trial left behind is the next outing's, not this one's.
  ChangePlayer(trialOuting_ ? outingDog_ : id);
}

void ChangeMaterials::ChangePlayer(int id) {
  // The model is switched before the range check, so an id without a coat can still change which
  // model shows.
  CoatSkin* target = chooseModel(id);
  if (id < 0 || id >= static_cast<int>(materials.size())) {
    Log::error("ChangeMaterials on '" + gameObject().name() + "': no coat for dog " + std::to_string(id));
    return;
  }
  if (target != nullptr) target->wear(materials[static_cast<std::size_t>(id)]);
}

CoatSkin* ChangeMaterials::chooseModel(int id) const {
  CoatSkin* first = playerSkin.get();
  CoatSkin* second = playerSkin1.get();
  if (second == nullptr) return first;
  // With `skin2Id` 3, dogs 0 to 2 show the first model and dogs from 3 on the second.
  const bool wearsSecond = id >= skin2Id;
  if (first != nullptr) first->gameObject().setActive(!wearsSecond);
  second->gameObject().setActive(wearsSecond);
  return wearsSecond ? second : first;
}

}  // namespace dogsim
