#include "screens/game_scene_ui.h"

#include "core/player_prefs_key.h"
#include "petcare/pet_care_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/daily_reward_manager.h"
#include "progression/rate_manager.h"
#include "screens/audio_manager.h"
#include "screens/modal_panel.h"
#include "screens/panel_controls.h"
#include "screens/video_for_coins.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

using panel_controls::SetShown;

Ref<GameSceneUI> GameSceneUI::main;

namespace {

MobileAdsManager* Ads() { return MobileAdsManager::Instance.get(); }

bool RewardedReady() { return Ads() != nullptr && Ads()->IsRewardAdReady(); }

}  // namespace

void GameSceneUI::Awake() {
  main = this;
  if (Slider* slider = musicSlider.get()) {
    slider->onValueChanged().add([self = Ref<GameSceneUI>(this)](float value) {
      if (GameSceneUI* ui = self.get()) ui->OnMusicValueChange(value);
    });
  }
  if (Slider* slider = soundSlider.get()) {
    slider->onValueChanged().add([self = Ref<GameSceneUI>(this)](float value) {
      if (GameSceneUI* ui = self.get()) ui->OnSoundValueChange(value);
    });
  }
  LoadRoster();
}

void GameSceneUI::Start() {
  Time::setTimeScale(1.0f);
  UnlockFreeMaps();
  ApplyStoredVolumes();
  PlayMusic();
  UpdataCoinsLbl();
  if (addCoinButton) startRoutine(UpdateAdsButtonEverySecond());
  ShowBannerAds();
  KeepCurrentDogPlayable();
  PetCareManager::Initialize();
  startRoutine(StartScreenAfter(kStartScreenDelay));
  SetUpGrowth();
  if (!RateManager::Instance) GameObject::create("RateManager")->addComponent<RateManager>();
}

void GameSceneUI::Update() {
  const GameObject* back = backBtn.get();
  if (isInCharacterSelection && back != nullptr && back->activeInHierarchy() &&
      ModalPanel::EscapeForScreen()) {
    OnBackButtonClick();
  }
}

void GameSceneUI::OnDestroy() {
  if (main.get() == this) main = nullptr;
}

void GameSceneUI::ShowStartScreen() {
  isInCharacterSelection = false;
  const bool single = DogCount() == 1;
  SetShown(playBtn, single);
  SetShown(startBtn, !single);
  for (const Ref<GameObject>* hidden :
       {&leftBtn, &rightBtn, &unlockDogBtn, &selectDogBtn, &tryItBtn, &backBtn}) {
    SetShown(*hidden, false);
  }
  if (Text* price = priceText.get()) price->gameObject().setActive(false);
  ShowChosenDog();
  for (const Ref<GameObject>& element : uiElementsToHideOnStart) SetShown(element, true);
  Trigger("Show");
}

void GameSceneUI::Trigger(std::string_view name) { SetShown(mainUIAni, name == "Show"); }

Routine GameSceneUI::StartScreenAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  ShowStartScreen();
}

void GameSceneUI::OnStartButtonClick() {
  Trigger("Hide");
  startRoutine(EnterRosterAfterFade());
}

Routine GameSceneUI::EnterRosterAfterFade() {
  co_await WaitForSeconds(kFadeDelay);
  MobileAdsManager* ads = Ads();
  if (ads == nullptr) {
    EnterRoster();
    co_return;
  }
  ads->ShowInterstitialThen(
      [self = Ref<GameSceneUI>(this)] {
        if (GameSceneUI* ui = self.get()) ui->EnterRoster();
      },
      false);
}

void GameSceneUI::OnBackButtonClick() {
  Trigger("Hide");
  startRoutine(StartScreenAfter(kFadeDelay));
}

void GameSceneUI::SelectScene() {
  Trigger("Hide");
  startRoutine(SwitchSceneAfterFade("SelectScene"));
}

void GameSceneUI::PuzzleGameScene() {
  Trigger("Hide");
  startRoutine(SwitchSceneAfterFade("PuzzleMenu"));
}

Routine GameSceneUI::SwitchSceneAfterFade(std::string scene) {
  // The puzzle menu goes at once; map selection waits for the fade.
  if (scene == "SelectScene") co_await WaitForSeconds(kFadeDelay);
  HideBannerAds();
  MobileAdsManager* ads = Ads();
  if (ads != nullptr && ads->IsInterstitialReady()) {
    ads->ShowInterstitialAds(scene);
  } else {
    SceneManager::LoadScene(scene);
  }
}

void GameSceneUI::ShowVideoPanel() {
  SetShown(VideoPanel, true);
  PlayUiSound(UiSound::PanelOpen);
}

void GameSceneUI::CloseVideoPanel() { SetShown(VideoPanel, false); }

void GameSceneUI::CloseNoEnoughCoinPanel() { SetShown(NoEnoughCoinPanel, false); }

void GameSceneUI::ShowVideo() {
  if (!RewardedReady()) return;
  ShowRewardedThen([self = Ref<GameSceneUI>(this)] {
    PlayerPrefsKey::AddGameCoins(kVideoCoins, "Ad", "Reward");
    if (GameSceneUI* ui = self.get()) {
      ui->UpdataCoinsLbl();
      SetShown(ui->VideoPanel, false);
    }
  });
}

void GameSceneUI::ShowRewardedThen(std::function<void()> reward) {
  ShowRewardedVideo(std::move(reward), [self = Ref<GameSceneUI>(this)] {
    GameSceneUI* ui = self.get();
    if (ui == nullptr || !ui->rewardNeedsWholeVideoNotice) return;
    ui->startRoutine(ui->ShowNoticeFor(ui->rewardNeedsWholeVideoNotice, kNoticeSeconds));
  });
}

Routine GameSceneUI::ShowNoticeFor(Ref<GameObject> notice, float seconds) {
  SetShown(notice, true);
  co_await WaitForSeconds(seconds);
  SetShown(notice, false);
}

Routine GameSceneUI::UpdateAdsButtonEverySecond() {
  for (;;) {
    co_await WaitForSeconds(1.0f);
    SetShown(addCoinButton, RewardedReady());
  }
}

void GameSceneUI::UpdataCoinsLbl() {
  panel_controls::SetText(coinText, std::to_string(PlayerPrefsKey::GetGameCoins()));
}

void GameSceneUI::OpenDailyRewardPanel() {
  if (DailyRewardManager* chests = dailyRewardManager.get()) chests->ShowDailyRewardPanel();
}

void GameSceneUI::CloseDailyRewardPanel() {
  if (DailyRewardManager* chests = dailyRewardManager.get()) chests->HideDailyRewardPanel();
}

void GameSceneUI::CloseRewardDisplayPanel() {
  if (DailyRewardManager* chests = dailyRewardManager.get()) chests->CloseRewardDisplay();
}

void GameSceneUI::ShowBannerAds() {
  if (MobileAdsManager* ads = Ads()) ads->ShowBannerAds(TextAnchor::LowerCenter);
}

void GameSceneUI::HideBannerAds() {
  if (MobileAdsManager* ads = Ads()) ads->HideBannerAds();
}

void GameSceneUI::OpenDogStore() {
  PlayUiSound(UiSound::PanelOpen);
  if (GameObject* shown = storePanel_.get()) {
    shown->setActive(true);
    NotifyOverlayPanelOpened();
    return;
  }
  const Template* store = Resources::Load(storePanelTemplate);
  if (store == nullptr) {
    Log::warning("[GameSceneUI] the dog store's panel " + storePanelTemplate + " is not registered");
    return;
  }
  GameObject* made = Resources::Instantiate(store, EntryCanvas());
  storePanel_ = made;
  NotifyOverlayPanelOpened();
  panel_controls::OnClick(PanelLookup::FindChild<Button>(made, "StoreCloseBtn"),
                          [] { NotifyOverlayPanelClosed(); });
  made->setActive(true);
}

void GameSceneUI::NotifyOverlayPanelOpened() {
  if (GameSceneUI* ui = main.get()) ui->OnOverlayOpened();
}

void GameSceneUI::NotifyOverlayPanelClosed() {
  if (GameSceneUI* ui = main.get()) ui->OnOverlayClosed();
}

void GameSceneUI::OnOverlayOpened() {
  if (_overlayPanelDepth == 0) Trigger("Hide");
  ++_overlayPanelDepth;
}

void GameSceneUI::OnOverlayClosed() {
  if (_overlayPanelDepth <= 0) return;
  --_overlayPanelDepth;
  ++_sharedOverlayCloseCount;
  if (_overlayPanelDepth > 0) return;
  MobileAdsManager* ads = Ads();
  if (_sharedOverlayCloseCount >= overlayPanelCloseAdInterval && ads != nullptr &&
      ads->IsInterstitialReady()) {
    ads->ShowInterstitialThen(
        [self = Ref<GameSceneUI>(this)] {
          GameSceneUI* ui = self.get();
          if (ui == nullptr) return;
          ui->_sharedOverlayCloseCount = 0;
          // A panel opened while the ad was up keeps the main UI hidden.
          if (ui->_overlayPanelDepth == 0) ui->Trigger("Show");
        },
        false);
    return;
  }
  Trigger("Show");
}

}  // namespace dogsim
