/*
 * Runs the rewarded video offers, the pause screen and the ways out of the map. Opening a panel
 * covers the touch controls, and closing one hides it first and then asks UncoverTouchControls,
 * which waits until no listed panel is visible. Pausing stops the global time scale, so Resume and
 * both exits start it again. ShowPauseAds notes in isShowPauseAds whether an interstitial was
 * ready, and BackGameScene uses that note to choose how it leaves.
 */
#include <string>

#include "core/player_prefs_key.h"
#include "petcare/rewarded_video.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/quest/quest_giver.h"
#include "platform/quest/quest_journal.h"
#include "platform/ui/text.h"
#include "quests/save_quest.h"
#include "screens/audio_manager.h"
#include "screens/explore_ui.h"
#include "screens/modal_panel.h"
#include "screens/panel_controls.h"
#include "services/ads/mobile_ads_manager.h"

// The HUD's video offers, the pause screen and the ways out of the map.
namespace dogsim {

namespace {

constexpr float kFirstAdsButtonRefresh = 1.0f;
constexpr float kAdsButtonRefreshInterval = 1.0f;
constexpr const char* kHomeScene = "GameScene";

MobileAdsManager* Ads() { return MobileAdsManager::Instance.get(); }

// Asks for the whole hierarchy, so a panel that is active itself but sits under a hidden parent
// does not count as shown.
bool IsShown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

void HideBanner() {
  if (MobileAdsManager* ads = Ads()) ads->HideBannerAds();
}

/// Volume 1 when off, 0 when on: the pause screen switches, not sliders.
float Switched(float volume) { return volume > 0.0f ? 0.0f : 1.0f; }

std::string StateText(const char* what, float volume) {
  // Any volume above 0 reads as on, the same test that Switched uses.
  return std::string(what) + (volume > 0.0f ? ": On" : ": Off");
}

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (AudioSource* s = source.get()) s->volume = volume;
}

}  // namespace

Routine ExploreUI::RepeatUpdateAdsButton() {
  co_await WaitForSeconds(kFirstAdsButtonRefresh);
  for (;;) {
    UpdateAdsButton();
    co_await WaitForSeconds(kAdsButtonRefreshInterval);
  }
}

void ExploreUI::UpdateAdsButton() {
  const bool ready = RewardedVideo::Ready();
  panel_controls::SetShown(addCoinButton.get(), ready);
  panel_controls::SetShown(GiftObj.get(), ready);
  // This button needs a ready video and an offer not yet taken; ShowVideo ends the second
  // condition for good.
  panel_controls::SetShown(adsButton.get(), ready && PlayerPrefsKey::isFirstShowRewardAds);
}

void ExploreUI::ShowVideoPanel() {
  panel_controls::SetShown(VideoPanel.get(), true);
  CoverTouchControls();
}

void ExploreUI::CloseVideoPanel() {
  panel_controls::SetShown(VideoPanel.get(), false);
  UncoverTouchControls();
}

void ExploreUI::CloseNoEnoughCoinPanel() {
  panel_controls::SetShown(NoEnoughCoinPanel.get(), false);
  UncoverTouchControls();
}

void ExploreUI::ShowVideo() {
  PlayerPrefsKey::isFirstShowRewardAds = false;
  // Hidden at once, because the refresh loop might otherwise leave it up for another second.
  panel_controls::SetShown(adsButton.get(), false);
  Ref<ExploreUI> self = this;
  RewardedVideo::Show(*this, rewardNoticeTips, [self] {
    // The coins are paid outside the HUD check, so the reward is kept even when the map closed
    // during the video; only the label needs the HUD.
    PlayerPrefsKey::AddGameCoins(kVideoCoins, "Ad", "Reward");
    if (ExploreUI* hud = self.get()) hud->UpdataCoinsLbl();
  });
  // The offer is taken (or there is no video to take): it goes either way.
  CloseVideoPanel();
}

void ExploreUI::Update() {
  // Open panels take Escape first (the pause screen's is Resume).
  if (ModalPanel::EscapeForScreen()) Pause();
}

void ExploreUI::Pause() {
  // Without the panel there would be no Resume button on a frozen game, so nothing is paused.
  if (!PausePanel) return;
  Time::setTimeScale(0.0f);
  PausePanel->setActive(true);
  CoverTouchControls();
  ShowSoundStates();
  ShowPauseAds();
}

void ExploreUI::Resume() {
  panel_controls::SetShown(PausePanel.get(), false);
  UncoverTouchControls();
  HideBanner();
  Time::setTimeScale(1.0f);
}

void ExploreUI::CoverTouchControls() {
  // Controls that are already hidden are not claimed: either another panel holds the claim, or
  // SetMovementControls took them away and must bring them back.
  if (!Input::touchControlsShown()) return;
  Input::setTouchControlsShown(false);
  hidTouchControls_ = true;
}

void ExploreUI::UncoverTouchControls(bool leaving) {
  if (!hidTouchControls_) return;
  // Panels can lie on top of each other. Closing NoEnoughCoinPanel over ReviveCoinPanel keeps the
  // controls away until the lower one closes too.
  const bool covered = IsShown(RevivePanel) || IsShown(ReviveCoinPanel) || IsShown(VideoPanel) ||
                       IsShown(NoEnoughCoinPanel) || IsShown(PausePanel);
  // On the way out the panels may still be open, but the shown state lives in Input and not in
  // this HUD, so it is restored regardless.
  if (covered && !leaving) return;
  hidTouchControls_ = false;
  Input::setTouchControlsShown(true);
}

void ExploreUI::ShowPauseAds() {
  MobileAdsManager* ads = Ads();
  // Noted before the ad is shown, since BackGameScene needs to know what was ready at the time of
  // the pause.
  isShowPauseAds = ads != nullptr && ads->IsInterstitialReady();
  if (ads == nullptr) return;
  if (isShowPauseAds) {
    ads->ShowInterstitialAds("");
  } else {
    ads->ShowBannerAds(TextAnchor::LowerCenter);
  }
}

void ExploreUI::BackGameScene() {
  HideBanner();
  SaveQuest::SaveMapQuests();
  UncoverTouchControls(true);
  Time::setTimeScale(1.0f);
  MobileAdsManager* ads = Ads();
  // An interstitial already came up with the pause, or there is no ad manager: the home scene
  // loads directly. Otherwise the ad manager gets the scene name along with the request.
  if (isShowPauseAds || ads == nullptr) {
    SceneManager::LoadScene(kHomeScene);
  } else {
    ads->ShowInterstitialAds(kHomeScene);
  }
}

void ExploreUI::Restart() {
  HideBanner();
  // Saved before the scene is reloaded; RestartGame called on its own skips this step.
  SaveQuest::SaveMapQuests();
  RestartGame();
}

void ExploreUI::RestartGame() {
  UncoverTouchControls(true);
  Time::setTimeScale(1.0f);
  SceneManager::LoadScene(SceneManager::activeSceneName());
}

void ExploreUI::ToggleMusic() {
  // The earlier level is not remembered: a volume of 0.4 goes to 0 and comes back as 1.
  PlayerPrefsKey::MusicValue(Switched(PlayerPrefsKey::MusicValue()));
  ShowSoundStates();
}

void ExploreUI::ToggleSound() {
  PlayerPrefsKey::SoundValue(Switched(PlayerPrefsKey::SoundValue()));
  ShowSoundStates();
}

// Reads the stored values and applies them to both the labels and the audio sources, so the two
// agree after a toggle. The button source follows the sound setting, not the music.
void ExploreUI::ShowSoundStates() {
  const float music = PlayerPrefsKey::MusicValue();
  const float sound = PlayerPrefsKey::SoundValue();
  if (Text* label = musicStateLbl.get()) label->setText(StateText("Music", music));
  if (Text* label = soundStateLbl.get()) label->setText(StateText("Sound", sound));
  if (AudioManager* sounds = AudioManager::main.get()) {
    SetVolume(sounds->backgroundSource, music);
    SetVolume(sounds->uiSource, sound);
    SetVolume(sounds->buttonSource, sound);
  }
}

void ExploreUI::ShowJournal() {
  if (QuestJournal* journal = questJour.get()) journal->showJournalWindow();
}

void ExploreUI::ShowQusetDialogue() {
  if (QuestGiver* giver = questGiver.get()) giver->startDialogueWithPlayer();
}

}  // namespace dogsim
