#include "screens/video_for_coins.h"

#include <memory>
#include <utility>

#include "core/player_prefs_key.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

bool ShowVideoForCoins(std::function<void()> onCoins, std::function<void()> onClosedEarly) {
  MobileAdsManager* ads = MobileAdsManager::Instance.get();
  if (ads == nullptr || !ads->IsRewardAdReady()) return false;
  auto rewarded = std::make_shared<bool>(false);
  ads->ShowRewardedAd(
      [rewarded, coins = std::move(onCoins)] {
        *rewarded = true;
        PlayerPrefsKey::AddGameCoins(kVideoRewardCoins, "Ad", "Reward");
        if (coins) coins();
      },
      [rewarded, early = std::move(onClosedEarly)] {
        if (!*rewarded && early) early();
      });
  return true;
}

}  // namespace dogsim
