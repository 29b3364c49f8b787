/*
 * Pays out coins and experience and reports design events, looking up the object that takes them
 * at each call. ClaimDoubled holds no state of its own: the caller's callbacks decide and pay.
 */
#include "progression/reward_payout.h"

#include <cmath>
#include <string>

#include "core/player_prefs_key.h"
#include "dog/player.h"
#include "screens/explore_ui.h"
#include "services/ads/mobile_ads_manager.h"
#include "services/analytics/analytics_manager.h"

namespace dogsim {

void RewardPayout::Coins(int amount, std::string_view itemType, std::string_view itemId) {
  if (ExploreUI* hud = ExploreUI::main.get()) {
    hud->AddCoins(amount, itemType, itemId);
  } else {
    PlayerPrefsKey::AddGameCoins(amount, itemType, itemId);
  }
}

void RewardPayout::Experience(int amount) {
  if (amount <= 0) return;
  if (Player* player = Player::Instance.get()) player->AddLevelExp(static_cast<float>(amount));
}

void RewardPayout::Design(std::string_view eventName, int value) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) {
    analytics->TrackEventDesign(eventName, value);
  }
}

// Dividing by 2.0 keeps the half for nearbyint, which in the default rounding mode turns 25 into
// 12.5 and then 12, and 35 into 17.5 and then 18.
int RewardPayout::ClaimExperience(int coins) { return static_cast<int>(std::nearbyint(coins / 2.0)); }

void RewardPayout::ClaimDoubled(const std::function<bool()>& stillClaimable,
                                const std::function<void()>& doubled, const std::function<void()>& single) {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) {
    single();
    return;
  }
  // The callbacks hold copies, as the references may be gone when the ad ends; paying must turn
  // stillClaimable false.
  ads->ShowRewardedAd(
      [stillClaimable, doubled] {
        if (stillClaimable()) doubled();
      },
      [stillClaimable, single] {
        if (stillClaimable()) single();
      });
}

}  // namespace dogsim
