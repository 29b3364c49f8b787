#include <string>

#include "core/player_prefs_key.h"
#include "dog/character_info.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"
#include "screens/audio_manager.h"
#include "screens/game_scene_ui.h"
#include "screens/panel_controls.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

using panel_controls::SetShown;

namespace {

int StoredCurrentDog() { return PlayerPrefs::getInt("CurrentDog", 0); }

}  // namespace

void GameSceneUI::LoadRoster() {
  Transform* parent = charactersParent.get();
  if (parent == nullptr) return;
  const int existing = parent->childCount();
  Log::info("清理父节点下的 " + std::to_string(existing) + " 个原有角色");
  for (int i = existing - 1; i >= 0; --i) Object::Destroy(&parent->getChild(i)->gameObject());
  const std::vector<const Template*> templates = Resources::LoadAll("GameScene");
  if (templates.empty()) {
    Log::warning("在 Resources/GameScene 中没有找到角色预制体！");
    return;
  }
  Log::info("从 Resources/GameScene 加载了 " + std::to_string(templates.size()) + " 个角色");
  Dogs.clear();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    GameObject* dog = Resources::Instantiate(templates[i], parent);
    dog->setActive(false);
    Dogs.emplace_back(dog);
    Log::info("成功加载角色 " + std::to_string(i) + ": " + templates[i]->name);
  }
}

// A price-0 dog's index also unlocks the map of that index.
void GameSceneUI::UnlockFreeMaps() {
  for (int i = 0; i < DogCount(); ++i) {
    if (Dogs[static_cast<std::size_t>(i)] && PriceOf(i) == 0) {
      PlayerPrefs::setInt("OutDoorLock" + std::to_string(i), 1);
    }
  }
}

// The stored dog must be one the player may play: inside the roster, and
// owned or free unless it is on trial; otherwise an owned dog takes its
// place, else a free one.
void GameSceneUI::KeepCurrentDogPlayable() {
  const int stored = StoredCurrentDog();
  currentDog = stored;
  if (DogCount() == 0) return;
  if (stored < 0 || stored >= DogCount()) {
    currentDog = 0;
    Log::warning("[GameSceneUI] stored CurrentDog " + std::to_string(stored) + " is outside the roster of " +
                 std::to_string(DogCount()) + "; dog 0 is used");
  }
  if (IsLocked(currentDog) && !PlayerPrefsKey::IsCharacterInTrial(currentDog)) {
    int owned = FirstDogInState(2);
    if (owned < 0) owned = FirstDogInState(1);
    if (owned < 0) owned = FirstFreeDog();
    if (owned != currentDog) {
      Log::warning("[GameSceneUI] stored CurrentDog " + std::to_string(currentDog) +
                   " is locked and not on trial; dog " + std::to_string(owned) + " is used");
    }
    currentDog = owned;
  }
  if (currentDog != stored) PlayerPrefs::setInt("CurrentDog", currentDog);
}

int GameSceneUI::FirstDogInState(int state) const {
  for (int i = 0; i < DogCount(); ++i) {
    if (StateOf(i) == state) return i;
  }
  return -1;
}

int GameSceneUI::FirstFreeDog() const {
  for (int i = 0; i < DogCount(); ++i) {
    if (PriceOf(i) == 0) return i;
  }
  return 0;
}

// A free dog is never locked, whatever its stored state.
bool GameSceneUI::IsLocked(int index) const { return StateOf(index) == 0 && PriceOf(index) > 0; }

int GameSceneUI::StateOf(int index) const {
  return PlayerPrefs::getInt(PlayerPrefsKey::StateDogKey(index), 0);
}

int GameSceneUI::PriceOf(int index) const {
  if (index < 0 || index >= DogCount()) return 0;
  const GameObject* dog = Dogs[static_cast<std::size_t>(index)].get();
  const CharacterInfo* info = dog != nullptr ? dog->getComponent<CharacterInfo>() : nullptr;
  return info != nullptr ? info->GetPrice() : 0;
}

void GameSceneUI::ShowChosenDog() {
  int chosen = FirstDogInState(2);
  if (chosen < 0) {
    PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(currentDog), 2);
    chosen = currentDog;
  }
  ShowOnlyDog(chosen);
}

void GameSceneUI::ShowOnlyDog(int index) {
  for (int i = 0; i < DogCount(); ++i) SetShown(Dogs[static_cast<std::size_t>(i)], i == index);
}

void GameSceneUI::EnterRoster() {
  isInCharacterSelection = true;
  SetShown(startBtn, false);
  SetShown(backBtn, true);
  if (Text* price = priceText.get()) price->gameObject().setActive(true);
  SetShown(leftBtn, DogCount() > 1);
  SetShown(rightBtn, DogCount() > 1);
  for (const Ref<GameObject>& element : uiElementsToHideOnStart) SetShown(element, false);
  UpdataUIState();
  Trigger("Show");
}

void GameSceneUI::ChangeDogs(int direction) {
  if (!isInCharacterSelection || DogCount() == 0) return;
  if (direction < 0 && currentDog <= 0) {
    currentDog = DogCount() - 1;
  } else if (direction > 0 && currentDog >= DogCount() - 1) {
    currentDog = 0;
  } else {
    currentDog += direction;
  }
  UpdataUIState();
}

void GameSceneUI::UpdataUIState() {
  if (!isInCharacterSelection) return;
  const int price = PriceOf(currentDog);
  panel_controls::SetText(priceText, price > 0 ? std::to_string(price) : "Free");
  const int state = StateOf(currentDog);
  const bool inTrial = state == 0 && PlayerPrefsKey::IsCharacterInTrial(currentDog);
  const bool trialPlayed = inTrial && StoredCurrentDog() == currentDog;
  SetShown(selectDogBtn, state == 1 || (inTrial && !trialPlayed));
  SetShown(unlockDogBtn, state == 0 && !inTrial);
  SetShown(tryItBtn, state == 0 && !inTrial && MobileAdsManager::Instance &&
                         MobileAdsManager::Instance->IsRewardAdReady());
  SetShown(playBtn, state == 2 || trialPlayed);
  ShowOnlyDog(currentDog);
}

void GameSceneUI::UnlockPlayer() {
  const int index = currentDog;
  if (PlayerPrefsKey::IsCharacterInTrial(index)) {
    Log::warning("不能解锁正在试用中的角色！");
    PlayUiSound(UiSound::Denied);
    return;
  }
  const int price = PriceOf(index);
  if (PlayerPrefsKey::GetGameCoins() < price) {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    SetShown(ads != nullptr && ads->IsRewardAdReady() ? VideoPanel : NoEnoughCoinPanel, true);
    PlayUiSound(UiSound::Denied);
    return;
  }
  PlayerPrefsKey::AddGameCoins(-price, "Store", "Dog" + std::to_string(index));
  UpdataCoinsLbl();
  SetShown(selectDogBtn, true);
  SetShown(unlockDogBtn, false);
  SetShown(playBtn, false);
  SetShown(tryItBtn, false);
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(index), 1);
  PlayUiSound(UiSound::Unlock);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign("Store:UnlockDog:" + std::to_string(index), price);
  }
}

void GameSceneUI::SelectDogs() {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr) {
    Select();
    return;
  }
  // The dog on view when the press came is the one chosen, even after the ad.
  ads->ShowInterstitialThen(
      [self = Ref<GameSceneUI>(this), index = currentDog] {
        GameSceneUI* ui = self.get();
        if (ui == nullptr) return;
        ui->currentDog = index;
        ui->Select();
      },
      true);
}

void GameSceneUI::Select() {
  const int index = currentDog;
  SetShown(selectDogBtn, false);
  SetShown(unlockDogBtn, false);
  SetShown(playBtn, true);
  if (PlayerPrefsKey::IsCharacterInTrial(index)) {
    PlayerPrefsKey::PlayerChange(index);
    return;
  }
  // Choosing another dog ends a trial, so the tried dog is never kept for later outings.
  if (PlayerPrefsKey::TrialDogIndex >= 0) PlayerPrefsKey::ClearTrialState();
  PlayerPrefs::setInt(PlayerPrefsKey::StateDogKey(index), 2);
  PlayerPrefsKey::PlayerChange(index);
}

void GameSceneUI::TryItButton() {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) {
    Log::warning("视频广告未准备好！");
    return;
  }
  ShowRewardedThen([self = Ref<GameSceneUI>(this), index = currentDog] {
    if (GameSceneUI* ui = self.get()) {
      ui->currentDog = index;
      ui->StartTrial();
    }
  });
}

void GameSceneUI::StartTrial() {
  // A second trial keeps the dog chosen before the first, so the trial end
  // returns to an owned dog and never to a tried one.
  if (PlayerPrefsKey::TrialDogIndex < 0) PlayerPrefsKey::PreviousSelectedDogIndex = StoredCurrentDog();
  PlayerPrefsKey::TrialDogIndex = currentDog;
  UpdataUIState();
  Log::info("角色 " + std::to_string(currentDog) + " 现在可以试用了！已设置为当前角色。之前选中的角色: " +
            std::to_string(PlayerPrefsKey::PreviousSelectedDogIndex));
}

void GameSceneUI::PlayButtonClick() {
  const int onView = isInCharacterSelection ? currentDog : FirstDogInState(2);
  if (onView >= 0 && onView != StoredCurrentDog()) {
    if (StateOf(onView) == 2 || PlayerPrefsKey::IsCharacterInTrial(onView)) {
      PlayerPrefsKey::PlayerChange(onView);
    }
  }
  SelectScene();
}

}  // namespace dogsim
