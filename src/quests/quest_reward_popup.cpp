/*
 * Pays a quest's reward at most once per opening. Show stores the amounts and sets the open flag,
 * both claim handlers check that flag, and Pay clears it before it credits anything and closes the
 * panel. The doubled claim goes through a rewarded video whose callback can arrive after the panel
 * has closed or opened again, so it carries its own amounts and the number of the opening it
 * belongs to.
 */
#include "quests/quest_reward_popup.h"

#include <string>

#include "core/game_events.h"
#include "dog/player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/explore_ui.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

namespace {

bool RewardAdReady() {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  return ads != nullptr && ads->IsRewardAdReady();
}

}  // namespace

void QuestRewardPopup::Show(int coins, int exp) {
  gameObject().setActive(true);
  ++opening_;
  open_ = true;
  pendingCoins = coins;
  pendingExp = exp;
  if (Text* coinLine = coinAmountText.get()) coinLine->setText("+" + std::to_string(coins));
  if (Text* expLine = expAmountText.get()) {
    expLine->gameObject().setActive(exp > 0);
    if (exp > 0) expLine->setText("+" + std::to_string(exp) + " Exp");
  }
  if (Button* doubled = doubleButton.get()) {
    // Readiness is read once here to show or hide the button. It can change while the panel waits,
    // so OnClaimDouble asks again.
    const bool ready = RewardAdReady();
    doubled->gameObject().setActive(ready);
    doubled->setInteractable(ready);
  }
}

bool QuestRewardPopup::IsOpen() const { return open_ && gameObject().activeInHierarchy(); }

void QuestRewardPopup::OnClaimNormal() {
  // A second press, or a press after the panel closed, has nothing left to pay.
  if (!open_) return;
  Pay(pendingCoins, pendingExp, "Claim", "Quest:Complete");
}

void QuestRewardPopup::OnClaimDouble() {
  if (!open_) return;
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) {
    OnClaimNormal();
    return;
  }
  // Fixed before the video starts, since ClosePanel zeroes the pending amounts: 50 coins and 10
  // experience travel as 100 and 20.
  const int coins = pendingCoins * 2;
  const int exp = pendingExp * 2;
  const std::uint64_t opening = opening_;
  Ref<QuestRewardPopup> self = this;
  ads->ShowRewardedAd(
      [self, coins, exp, opening] {
        QuestRewardPopup* popup = self.get();
        // Three cases pay nothing: the popup is gone, it has been claimed or closed, or a newer
        // Show has raised the count, say from 3 to 4.
        if (popup == nullptr || !popup->open_ || popup->opening_ != opening) {
          Log::warning(
              "[QuestRewardPopup] a video's reward came after its quest reward was claimed; not paid again");
          return;
        }
        popup->Pay(coins, exp, "ClaimAd", "Quest:CompleteAd");
      },
      {});
}

void QuestRewardPopup::Pay(int coins, int exp, std::string_view itemId, std::string_view designEvent) {
  // Cleared first, so a claim that comes in while the credits and events below run finds the popup
  // already paid.
  open_ = false;
  if (ExploreUI* hud = ExploreUI::main.get()) {
    if (coins > 0) hud->AddCoins(coins, "Quest", itemId);
    if (exp > 0) {
      if (Player* dog = Player::Instance.get()) dog->AddLevelExp(static_cast<float>(exp));
    }
  }
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(designEvent, -1);
  }
  if (!GameEvents::OnQuestCompleted.empty()) GameEvents::OnQuestCompleted.raise();
  ClosePanel();
}

void QuestRewardPopup::ClosePanel() {
  open_ = false;
  pendingCoins = 0;
  pendingExp = 0;
  gameObject().setActive(false);
}

}  // namespace dogsim
