#include "screens/player_store.h"

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/timed_notice.h"
#include "screens/video_for_coins.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {
namespace {

MobileAdsManager* ads() { return MobileAdsManager::Instance.get(); }

bool rewardReady() { return ads() != nullptr && ads()->IsRewardAdReady(); }

}  // namespace

Ref<PlayerStore> PlayerStore::main;

void PlayerStore::Awake() { main = this; }

void PlayerStore::Start() {
  UpdataCoinsLbl();
  SelectDogs(PlayerPrefsKey::CurrentDog());
  if (addCoinButton) addCoinButton->gameObject().setActive(rewardReady());
}

// The panel is shown again after it was closed; coins may have changed meanwhile.
void PlayerStore::OnEnable() { UpdataCoinsLbl(); }

void PlayerStore::OnDestroy() {
  if (main.get() == this) main.reset();
}

void PlayerStore::SelectDogs(int dogId) {
  if (dogId < 0 || dogId >= static_cast<int>(dogs.size())) {
    Log::warning("[PlayerStore] no display model for dog " + std::to_string(dogId));
    return;
  }
  for (const Ref<GameObject>& dog : dogs) {
    if (dog) dog->setActive(false);
  }
  if (dogs[static_cast<size_t>(dogId)]) dogs[static_cast<size_t>(dogId)]->setActive(true);
}

void PlayerStore::NoEnoughCoin() {
  if (rewardReady()) {
    ShowVideoPanel();
  } else if (NoEnoughCoinPanel) {
    NoEnoughCoinPanel->setActive(true);
  }
}

void PlayerStore::ShowVideoPanel() {
  if (VideoPanel) VideoPanel->setActive(true);
}

void PlayerStore::HideVideoPanel() {
  if (VideoPanel) VideoPanel->setActive(false);
}

void PlayerStore::HideNoCoinPanel() {
  if (NoEnoughCoinPanel) NoEnoughCoinPanel->setActive(false);
}

void PlayerStore::ShowVideo() {
  Ref<PlayerStore> self(this);
  ShowVideoForCoins(
      [self] {
        if (self) self->UpdataCoinsLbl();
      },
      [self] {
        if (self && self->notice) self->notice->Show(TimedNotice::WholeVideoNeeded);
      });
}

void PlayerStore::UpdataCoinsLbl() {
  if (coinText) coinText->setText(std::to_string(PlayerPrefsKey::GetGameCoins()));
}

}  // namespace dogsim
