/*
 * Drives the map selection screen from three sources: the gallery's centred page, the stored
 * unlock flags and the coin balance. Update polls the gallery and redraws the price and buttons
 * when the centred page differs from currentPage. Buying spends coins, stores the unlock and then
 * refreshes the buttons, marks and texts. Leaving for home or a map goes through the loading
 * scene, whose target is handed over in a shared field, while the puzzle menu is reached directly
 * or by way of an interstitial ad.
 */
#include "screens/select_scene_ui.h"

#include "core/player_prefs_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite.h"
#include "platform/engine/time.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/achievement_manager.h"
#include "screens/audio_manager.h"
#include "screens/modal_panel.h"
#include "screens/timed_notice.h"
#include "screens/ui_center_on_child.h"
#include "screens/video_for_coins.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {
namespace {

constexpr const char* kLoadingScene = "LoadScreen";
constexpr const char* kHomeScene = "GameScene";
constexpr const char* kPuzzleScene = "PuzzleMenu";

// Null when there is no ads manager; callers test for that, so the screen also works without ads.
MobileAdsManager* ads() { return MobileAdsManager::Instance.get(); }

void setShown(Button* button, bool shown) {
  if (button != nullptr) button->gameObject().setActive(shown);
}

}  // namespace

bool SelectSceneUI::IsMapUnlocked(int mapIndex) { return PlayerPrefs::getInt(UnlockKey(mapIndex), 0) != 0; }

void SelectSceneUI::Start() {
  Time::setTimeScale(1.0f);
  ShowDog();
  UpdataCoinsLbl();
  if (addCoinButton) {
    // Hidden until the routine finds a rewarded ad ready, which is one second from now at the
    // earliest.
    addCoinButton->gameObject().setActive(false);
    startRoutine(RefreshAddCoinButton());
  }
  if (ads() != nullptr) ads()->ShowBannerAds(TextAnchor::LowerCenter);
  PlayScreenMusic("Select");
  // The scene's own look may not match the stored unlocks, so the first
  // centred map is shown from the store: a bought map is never offered for
  // sale again and a locked one never offered for play.
  currentPage = CentredMap();
  ShowMap(currentPage);
  ShowUnlockMarks();
}

// The two lists may differ in length and hold empty entries, so each is walked by its own size.
void SelectSceneUI::ShowUnlockMarks() {
  for (size_t i = 0; i < lockMarks.size(); ++i) {
    if (lockMarks[i]) lockMarks[i]->setActive(!IsMapUnlocked(static_cast<int>(i)));
  }
  for (size_t i = 0; i < unlockedMarks.size(); ++i) {
    if (unlockedMarks[i]) unlockedMarks[i]->setActive(IsMapUnlocked(static_cast<int>(i)));
  }
}

void SelectSceneUI::ShowDog() {
  int dog = PlayerPrefsKey::CurrentDog();
  if (playerIcon) playerIcon->setSprite(Resources::LoadAsset<Sprite>("OutDoor/Player" + std::to_string(dog)));
  if (playerLevel) playerLevel->setText(std::to_string(PlayerPrefsKey::PlayerLevel()));
  if (healthSlider) healthSlider->setValueWithoutNotify(1.0f);
  if (LevelExpSlider) {
    LevelExpSlider->setValueWithoutNotify(PlayerPrefsKey::PlayerCurrentExp() / PlayerPrefsKey::MaxExp());
  }
}

void SelectSceneUI::Update() {
  if (ModalPanel::EscapeForScreen()) {
    BackGameScene();
    return;
  }
  int centred = CentredMap();
  // Without this test the buttons and texts would be set again every frame.
  if (centred == currentPage) return;
  currentPage = centred;
  ShowMap(centred);
}

int SelectSceneUI::CentredMap() const { return selectManager ? selectManager->GetCurrentPageIndex() : 0; }

// A map needs an entry in both lists: with three names and two prices, map 2 is refused. Callers
// rely on this before indexing either list.
bool SelectSceneUI::IsKnownMap(int mapIndex) const {
  bool known = mapIndex >= 0 && mapIndex < static_cast<int>(sceneNames.size()) &&
               mapIndex < static_cast<int>(prices.size());
  if (!known) {
    Log::error("[SelectSceneUI] map " + std::to_string(mapIndex) + " has no scene name or price (" +
               std::to_string(sceneNames.size()) + " names, " + std::to_string(prices.size()) + " prices)");
  }
  return known;
}

void SelectSceneUI::ShowMap(int mapIndex) {
  if (!IsKnownMap(mapIndex)) {
    // With no valid map centred, neither playing nor buying is offered.
    setShown(playBtn.get(), false);
    setShown(unlockSceneBtn.get(), false);
    return;
  }
  if (priceText) priceText->setText(std::to_string(prices[static_cast<size_t>(mapIndex)]));
  bool unlocked = IsMapUnlocked(mapIndex);
  setShown(playBtn.get(), unlocked);
  setShown(unlockSceneBtn.get(), !unlocked);
  RefreshShortOfCoins();
}

// Checks the page range itself because UpdataCoinsLbl calls this from Start before the centred
// page has been read, and prices may be empty. For a locked map priced 300, the text shows at 250
// coins and is hidden at 300.
void SelectSceneUI::RefreshShortOfCoins() {
  if (!shortOfCoinsText) return;
  bool shortOfCoins = currentPage >= 0 && currentPage < static_cast<int>(prices.size()) &&
                      !IsMapUnlocked(currentPage) &&
                      PlayerPrefsKey::GetGameCoins() < prices[static_cast<size_t>(currentPage)];
  shortOfCoinsText->gameObject().setActive(shortOfCoins);
}

void SelectSceneUI::PlayButtonClick() {
  if (ads() != nullptr) ads()->HideBannerAds();
  // Asks the gallery again, since a click can arrive before Update has noticed a page change.
  currentPage = CentredMap();
  if (!IsKnownMap(currentPage)) return;
  if (!IsMapUnlocked(currentPage)) {
    Log::warning("[SelectSceneUI] map " + std::to_string(currentPage) + " is locked; not playing it");
    ShowMap(currentPage);
    return;
  }
  LoadThroughLoadingScreen(sceneNames[static_cast<size_t>(currentPage)]);
}

void SelectSceneUI::BuyButtonClick() {
  // Uses currentPage instead of asking the gallery, so the amount charged belongs to the map whose
  // price ShowMap last displayed.
  int map = currentPage;
  if (!IsKnownMap(map)) return;
  // A click on a map that is already unlocked only redraws the buttons and costs nothing.
  if (IsMapUnlocked(map)) {
    ShowMap(map);
    return;
  }
  int price = prices[static_cast<size_t>(map)];
  if (PlayerPrefsKey::GetGameCoins() < price) {
    PlayUiSound(UiSound::Denied);
    // The video offer appears only if a rewarded ad can play now; otherwise the plain panel opens,
    // if there is one.
    if (ads() != nullptr && ads()->IsRewardAdReady()) {
      ShowVideoPanel();
    } else if (NoEnoughCoinPanel) {
      NoEnoughCoinPanel->setActive(true);
    }
    return;
  }
  std::string index = std::to_string(map);
  PlayerPrefsKey::AddGameCoins(-price, "MapUnlock", "Map" + index);
  UpdataCoinsLbl();
  PlayUiSound(UiSound::Unlock);
  PlayerPrefs::setInt(UnlockKey(map), 1);
  setShown(playBtn.get(), true);
  setShown(unlockSceneBtn.get(), false);
  MarkFreeMapsUnlocked();
  // Runs after both the bought map and the maps priced 0 have been stored as unlocked, so the
  // marks cover them all.
  ShowUnlockMarks();
  if (AnalyticsManager::Instance) {
    AnalyticsManager::Instance->TrackEventDesign("Store:UnlockMap:" + index, price);
  }
  if (AchievementManager::Instance) AchievementManager::Instance->AddProgress("Ach_SceneUnlock", 1);
  // UpdataCoinsLbl ran while the map was still stored as locked. Buying a 300-coin map with 500
  // coins left 200, which made it look unaffordable at that moment; this second refresh hides that
  // text again.
  RefreshShortOfCoins();
}

void SelectSceneUI::MarkFreeMapsUnlocked() {
  for (size_t i = 0; i < prices.size(); ++i) {
    if (prices[i] == 0) PlayerPrefs::setInt(UnlockKey(static_cast<int>(i)), 1);
  }
}

void SelectSceneUI::BackGameScene() {
  if (ads() != nullptr) ads()->HideBannerAds();
  LoadThroughLoadingScreen(kHomeScene);
}

void SelectSceneUI::PuzzleGameScene() {
  if (ads() != nullptr) {
    ads()->HideBannerAds();
    // With an ads manager the target scene goes along with the ad request, and this method loads
    // nothing itself.
    ads()->ShowInterstitialAds(kPuzzleScene);
    return;
  }
  SceneManager::LoadScene(kPuzzleScene);
}

void SelectSceneUI::LoadThroughLoadingScreen(const std::string& sceneName) {
  // Set before the load, so the target is in place when the loading scene starts.
  PlayerPrefsKey::_sceneToLoad = sceneName;
  SceneManager::LoadScene(kLoadingScene);
}

void SelectSceneUI::ShowVideoPanel() {
  if (VideoPanel) VideoPanel->setActive(true);
}

void SelectSceneUI::HideVideoPanel() {
  if (ads() != nullptr) ads()->ShowBannerAds(TextAnchor::LowerCenter);
  if (VideoPanel) VideoPanel->setActive(false);
}

void SelectSceneUI::ShowVideo() {
  // The video can end after this screen has gone, so the callbacks hold a Ref and test it before
  // use.
  Ref<SelectSceneUI> self(this);
  ShowVideoForCoins(
      [self] {
        if (self) self->UpdataCoinsLbl();
      },
      [self] {
        if (self && self->notice) self->notice->Show(TimedNotice::WholeVideoNeeded);
      });
}

void SelectSceneUI::UpdataCoinsLbl() {
  if (coinText) coinText->setText(std::to_string(PlayerPrefsKey::GetGameCoins()));
  // A new balance can change whether the centred map is affordable.
  RefreshShortOfCoins();
}

// Checks ad readiness once a second for as long as the routine runs; without an ads manager the
// button stays hidden.
Routine SelectSceneUI::RefreshAddCoinButton() {
  for (;;) {
    co_await WaitForSeconds(1.0f);
    if (addCoinButton) addCoinButton->gameObject().setActive(ads() != nullptr && ads()->IsRewardAdReady());
  }
}

}  // namespace dogsim
