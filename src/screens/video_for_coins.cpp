#include "screens/video_for_coins.h"

#include <memory>
#include <utility>

#include "core/player_prefs_key.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

bool ShowRewardedVideo(std::function<void()> onRewarded, std::function<void()> onClosedEarly) {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) return false;
  auto rewarded = std::make_shared<bool>(false);
  ads->ShowRewardedAd(
      [rewarded, reward = std::move(onRewarded)] {
        *rewarded = true;
        if (reward) reward();
      },
      [rewarded, early = std::move(onClosedEarly)] {
        if (!*rewarded && early) early();
      });
  return true;
}

bool ShowVideoForCoins(std::function<void()> onCoins, std::function<void()> onClosedEarly) {
  return ShowRewardedVideo(
      [coins = std::move(onCoins)] {
        PlayerPrefsKey::AddGameCoins(kVideoRewardCoins, "Ad", "Reward");
        if (coins) coins();
      },
      std::move(onClosedEarly));
}

}  // namespace dogsim
