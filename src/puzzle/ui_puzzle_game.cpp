/*
 * Switches the panels around the puzzle, controls the time scale and presents the promoted game.
 * Start finds the promotion for the stored picture and copies it into the public fields, which the
 * success panel and the download button read later. Pausing sets the shared time scale to 0, so
 * each way out of the pause panel sets it back to 1.
 */
#include "puzzle/ui_puzzle_game.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_prefs.h"
#include "screens/panel_controls.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

using panel_controls::SetShown;

void UIPuzzleGame::Start() {
  if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->ShowBannerAds(TextAnchor::LowerCenter);
  Time::setTimeScale(1.0f);
  const std::string picture = PuzzlePrefs::TextureName();
  Log::info("LinkName = " + picture);
  const PuzzlePromotionTable::Entry promoted = promotions.Find(picture);
  // These three assignments replace whatever the scene had set in the fields.
  GameName = promoted.gameName;
  LinkUrl = promoted.storeLink;
  IconId = promoted.iconId;
}

void UIPuzzleGame::PauseGame() {
  Time::setTimeScale(0.0f);
  SetShown(PausePanel, true);
}

void UIPuzzleGame::ResumeGame() {
  Time::setTimeScale(1.0f);
  SetShown(PausePanel, false);
}

void UIPuzzleGame::ResetGame() {
  // Only the time scale and the panels change here; the pieces, the clock and the attempts are
  // reset by the board's ResetBoard.
  Time::setTimeScale(1.0f);
  SetShown(PausePanel, false);
  SetShown(FailedPanel, false);
}

void UIPuzzleGame::ShowPeek() {
  // Time runs during a peek, so looking at the picture uses up the board's time limit.
  Time::setTimeScale(1.0f);
  SetShown(PausePanel, false);
  SetShown(PeekPanel, true);
}

void UIPuzzleGame::HidePeek() { SetShown(PeekPanel, false); }

void UIPuzzleGame::GameFailed() { SetShown(FailedPanel, true); }

void UIPuzzleGame::GameFinished() {
  SetShown(SuccessPanel, true);
  ShowPromotedGame();
  AudioSource* sound = SoundSource.get();
  if (sound != nullptr && victoryClip != nullptr) {
    sound->clip = victoryClip;
    sound->play();
  }
  SetShown(FireWorks, true);
}

void UIPuzzleGame::ShowPromotedGame() {
  if (Image* icon = GameIconImage.get()) {
    // With three icons, ids 0 to 2 are accepted; -1 or 3 logs a warning and leaves the current
    // picture in place.
    if (IconId >= 0 && static_cast<std::size_t>(IconId) < GameIcons.size()) {
      icon->setSprite(GameIcons[static_cast<std::size_t>(IconId)]);
    } else {
      Log::warning("[UIPuzzleGame] no game icon " + std::to_string(IconId) + " among " +
                   std::to_string(GameIcons.size()));
    }
  }
  if (Text* name = GameNameText.get()) name->setText(GameName);
}

void UIPuzzleGame::DownLoad() { UrlOpener::OpenURL(LinkUrl); }

void UIPuzzleGame::ExitGame() {
  // A paused game can be left too, and the time scale of 0 must not carry over into the next
  // scene.
  Time::setTimeScale(1.0f);
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr) {
    SceneManager::LoadScene("PuzzleMenu");
    return;
  }
  ads->HideBannerAds();
  ads->ShowInterstitialAds("PuzzleMenu");
}

}  // namespace dogsim
