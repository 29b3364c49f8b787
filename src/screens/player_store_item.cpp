/*
 * Sells and selects a dog from its stored state, which is read from PlayerPrefs again for each
 * refresh and click, so the card holds no copy that could go stale. Buying spends coins and moves
 * the dog from Locked to Owned; choosing moves it to Chosen, lowers the dog chosen before and
 * redraws that dog's card. Both paths can end a running trial, which first brings back the dog
 * played before it. The store screen, when there is one, is told about coin and selection changes.
 */
#include "screens/player_store_item.h"

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/audio_manager.h"
#include "screens/player_store.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {
namespace {

// A dog with nothing stored reads as 0, which is Locked, so it starts out for sale.
int storedState(int dogId) { return PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(dogId), 0); }

void setShown(Component* part, bool shown) {
  if (part != nullptr) part->gameObject().setActive(shown);
}

}  // namespace

void PlayerStoreItem::OnEnable() { UpdataUIState(); }

void PlayerStoreItem::UpdataUIState() {
  if (priceText) priceText->setText(std::to_string(dogCoins));
  switch (storedState(dogId)) {
    case Locked:
      ShowState(false, true, false, true);
      break;
    case Owned:
      ShowState(true, false, false, false);
      break;
    case Chosen:
      ShowState(false, false, true, false);
      break;
    // Any other stored number leaves the card as it looks now. Such a dog can be neither bought
    // nor chosen, since both click handlers test for exact states.
    default:
      break;
  }
}

void PlayerStoreItem::ShowState(bool select, bool unlock, bool chosenMark, bool lockMark) {
  setShown(SelectBtn.get(), select);
  setShown(UnlockBtn.get(), unlock);
  setShown(SelectSprite.get(), chosenMark);
  setShown(lockSprite.get(), lockMark);
}

void PlayerStoreItem::UnlockPlayer() {
  // Testing the stored state rather than the visible button keeps a second click from charging
  // twice.
  if (storedState(dogId) != Locked) {
    Log::warning("[PlayerStoreItem] dog " + std::to_string(dogId) + " is not locked; not selling it again");
    UpdataUIState();
    return;
  }
  // An exact balance is enough: 500 coins buy a dog priced 500, while 499 are refused before
  // anything is spent or stored.
  if (PlayerPrefsKey::GetGameCoins() < dogCoins) {
    PlayUiSound(UiSound::Denied);
    if (PlayerStore::main) PlayerStore::main->NoEnoughCoin();
    return;
  }
  std::string index = std::to_string(dogId);
  PlayerPrefsKey::AddGameCoins(-dogCoins, "Store", "Dog" + index);
  if (PlayerStore::main) PlayerStore::main->UpdataCoinsLbl();
  PlayUiSound(UiSound::Unlock);
  ShowState(true, false, false, false);
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dogId), Owned);
  // Buying the dog on trial does not choose it: the dog from before the trial is played again, and
  // choosing the new one takes a separate click.
  if (PlayerPrefsKey::IsCharacterInTrial(dogId)) EndTrial();
  if (AnalyticsManager::Instance) {
    AnalyticsManager::Instance->TrackEventDesign("Store:UnlockDog:" + index, dogCoins);
  }
}

void PlayerStoreItem::SelectPlayer() {
  int state = storedState(dogId);
  if (state != Owned && state != Chosen) {
    Log::warning("[PlayerStoreItem] dog " + std::to_string(dogId) + " is not owned (state " +
                 std::to_string(state) + "); not choosing it");
    UpdataUIState();
    return;
  }
  // A choice in the store replaces a running trial, so the trial's end can
  // never put back a dog over this choice.
  if (PlayerPrefsKey::TrialDogIndex >= 0) EndTrial();
  ShowState(false, false, true, false);
  if (PlayerStore::main) PlayerStore::main->SelectDogs(dogId);
  // This reads CurrentDog, so it has to come before PlayerChange announces the new dog. It also
  // follows EndTrial, which may just have marked the earlier dog Chosen.
  LowerPreviousChoice();
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(dogId), Chosen);
  PlayerPrefsKey::PlayerChange(dogId);
}

void PlayerStoreItem::LowerPreviousChoice() {
  // With no CurrentDog saved, this dog stands in for the previous one and nothing is lowered.
  // Going from dog 2 to dog 5 sets dog 2 to Owned and redraws the card "Item2".
  int previous = PlayerPrefs::hasKey("CurrentDog") ? PlayerPrefsKey::CurrentDog() : dogId;
  if (previous == dogId) return;
  // Only a chosen dog drops back to owned; a locked one is never raised by it.
  if (storedState(previous) == Chosen) PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(previous), Owned);
  RefreshSibling(previous);
}

// Finds the card by its name under the shared parent. If the parent, card or component is absent
// nothing is redrawn, but the state is already stored and shows when that card is next enabled.
void PlayerStoreItem::RefreshSibling(int otherDogId) {
  Transform* parent = transform().parent();
  Transform* card = parent != nullptr ? parent->find(CardName(otherDogId)) : nullptr;
  PlayerStoreItem* item = card != nullptr ? card->gameObject().getComponent<PlayerStoreItem>() : nullptr;
  if (item != nullptr) item->UpdataUIState();
}

void PlayerStoreItem::EndTrial() {
  // Both indices are copied out first because they are still needed after ClearTrialState.
  int trialDog = PlayerPrefsKey::TrialDogIndex;
  int previous = PlayerPrefsKey::PreviousSelectedDogIndex;
  // The roster is the folder of home-screen dog templates.
  const auto rosterSize = static_cast<int>(Resources::LoadAll("GameScene").size());
  // An empty roster folder switches off the upper limit; with four templates, 0 to 3 are accepted.
  if (previous < 0 || (rosterSize > 0 && previous >= rosterSize)) {
    Log::warning("[PlayerStoreItem] the dog before the trial (" + std::to_string(previous) +
                 ") is not one of the roster; going back to dog 0");
    previous = 0;
  }
  PlayerPrefsKey::ClearTrialState();
  // A dog that is still Locked is played again without being marked Chosen, so ending a trial
  // never unlocks it for free.
  if (storedState(previous) != Locked) PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(previous), Chosen);
  PlayerPrefsKey::PlayerChange(previous);
  Log::info("[PlayerStoreItem] the trial of dog " + std::to_string(trialDog) + " ends; dog " +
            std::to_string(previous) + " is played again");
}

}  // namespace dogsim
