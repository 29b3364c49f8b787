#include "petcare/rewarded_video.h"

#include <memory>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "screens/video_for_coins.h"
#include "services/ads/mobile_ads_manager.h"

namespace dogsim {

namespace {

// A service may report the reward just after the close: wait a moment before
// telling the player the video was cut short.
constexpr float kRewardGraceSeconds = 0.5f;

Routine NoticeUnlessRewarded(std::shared_ptr<bool> rewarded, Ref<GameObject> notice) {
  co_await WaitForSecondsRealtime(kRewardGraceSeconds);
  GameObject* shown = notice.get();
  if (*rewarded || shown == nullptr) co_return;
  shown->setActive(true);
  co_await WaitForSecondsRealtime(RewardedVideo::kNoticeSeconds);
  if (GameObject* still = notice.get()) still->setActive(false);
}

}  // namespace

bool RewardedVideo::Ready() {
  const MobileAdsManager* ads = MobileAdsManager::Instance.get();
  return ads != nullptr && ads->IsRewardAdReady();
}

bool RewardedVideo::Show(Behaviour& owner, const Ref<GameObject>& earlyCloseNotice,
                         std::function<void()> onRewarded) {
  // The grace wait needs to know of a reward that comes after the close, too.
  auto rewarded = std::make_shared<bool>(false);
  Ref<Behaviour> screen = &owner;
  return ShowRewardedVideo(
      [rewarded, onRewarded = std::move(onRewarded)] {
        *rewarded = true;
        if (onRewarded) onRewarded();
      },
      [rewarded, screen, earlyCloseNotice] {
        if (Behaviour* host = screen.get()) {
          host->startRoutine(NoticeUnlessRewarded(rewarded, earlyCloseNotice));
        }
      });
}

}  // namespace dogsim
