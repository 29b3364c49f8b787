#pragma once

#include <functional>

namespace dogsim {

/// The coins a whole rewarded video earns on the screens that sell for coins.
inline constexpr int kVideoRewardCoins = 50;

/// Shows a rewarded video when one is ready: `onRewarded` runs once when the
/// reward is earned, `onClosedEarly` when the video closes before it. False,
/// and nothing shown, when no video is ready.
bool ShowRewardedVideo(std::function<void()> onRewarded, std::function<void()> onClosedEarly);

/// Shows a rewarded video when one is ready: a whole video adds the coins
/// and calls `onCoins`; a video closed before its reward calls
/// `onClosedEarly`. False, and nothing shown, when no video is ready.
bool ShowVideoForCoins(std::function<void()> onCoins, std::function<void()> onClosedEarly);

}  // namespace dogsim
